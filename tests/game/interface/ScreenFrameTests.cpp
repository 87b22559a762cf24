/*
 * Tests the standard frame that gives a screen its title, rows, card and close button, and how
 * taps are routed through it. Screens are built in the fixture's scene, shown, and tapped after
 * short advances that place the tap during or after an animation. A separate test compares the
 * scene's sprites and the button label keys with the shipped content files.
 */
#include "game/interface/framework/ScreenFrame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/Json.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/InterfaceFixture.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/Widgets.h"

namespace InterfaceTests {
namespace {

// Reads and parses one content file. If parsing yields nothing, the test is marked as failed and
// an empty object is returned, so the caller can go on looking things up without a missing value.
Engine::Json ReadContent(const std::string& file) {
    std::ifstream in(std::filesystem::path(QUILLO_CONTENT_DIR) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto json = Engine::TryParse(text.str());
    EXPECT_TRUE(json.has_value()) << file;
    return json.value_or(Engine::Json::object());
}

class ScreenFrameTest : public InterfaceFixture {};

TEST_F(ScreenFrameTest, AFrameHasItsTitleRowsAndACloseButtonForItsScreen) {
    auto& screen = MakeScreen("Framed");
    screen.GetNode().SetActive(true);
    Interface::ScreenFrame& frame = Interface::ScreenFrame::Build(screen, "Farm", {10.0f, 10.0f});
    screen.GetNode().SetActive(false);
    Engine::Node& first = frame.AddRow("Coins", "1.5K");
    Engine::Node& second = frame.AddRow("Dollars");
    EXPECT_EQ(frame.Title().text, "Farm");
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_EQ(first.Find("Value")->GetComponent<Engine::TextRenderer>()->text, "1.5K");
    EXPECT_LT(second.LocalPosition().y, first.LocalPosition().y);
    screen.backdropCanClose = true;

    screen.Show();
    Advance(0.3);
    // backdropCanClose is on, so a press that passed through the card would hide the screen.
    Platform().Tap(frame.Panel());  // the card keeps the press from the backdrop
    EXPECT_TRUE(screen.IsVisible());
    Platform().Tap(frame.CloseButton().GetNode());
    EXPECT_FALSE(screen.IsVisible());
    // The screen counts as hidden as soon as the button is tapped, but its node is only checked
    // for being inactive after the closing time.
    Advance(0.3);
    EXPECT_FALSE(IsActive(screen));
}

TEST_F(ScreenFrameTest, EverySpriteOfTheInterfaceLayerAndEveryButtonLabelExists) {
    const Engine::Json sprites = ReadContent("sprites.json");
    const Engine::Node* root = Scene().Find("Interface");
    ASSERT_NE(root, nullptr);
    int seen = 0;
    for (const auto* sprite : root->FindAllInChildren<Engine::SpriteRenderer>(true)) {
        EXPECT_TRUE(sprites.contains(sprite->sprite)) << sprite->GetNode().Name() << ": " << sprite->sprite;
        ++seen;
    }
    // The lower bound keeps the loop from passing without having checked anything.
    EXPECT_GE(seen, 7);
    for (const char* language : {"en", "ja"}) {
        const Engine::Json texts = ReadContent(std::string("localization/") + language + ".json");
        for (const char* key : {"buy", "upgrade", "max"}) {
            // The empty default makes a missing key fail in the same way as an empty translation.
            EXPECT_FALSE(texts.value(key, "").empty()) << language << ": " << key;
        }
    }
}

}  // namespace
}  // namespace InterfaceTests

namespace InterfaceTests {
namespace {

TEST_F(ScreenFrameTest, AButtonOfAScreenThatIsClosingOrBehindAnotherTakesNoTap) {
    auto& screen = MakeScreen("Paying");
    screen.GetNode().SetActive(true);
    Interface::ScreenFrame& frame = Interface::ScreenFrame::Build(screen, "Pay", {10.0f, 10.0f});
    auto& pay = Interface::Widgets::AddActionButton(frame.Panel(), "Pay", {0.0f, 0.0f}, {3.0f, 1.2f},
                                                    "ui_buy_button", "Pay", 4);
    screen.GetNode().SetActive(false);
    int paid = 0;
    pay.onTap.Add([&paid] { ++paid; });
    auto& other = MakeScreen("Other");

    screen.Show();
    Advance(0.3);
    Platform().Tap(pay.GetNode());
    EXPECT_EQ(paid, 1);
    screen.Hide();
    // The tap falls inside the closing animation, so the count must stay at 1.
    Advance(0.1);
    Platform().Tap(pay.GetNode());
    EXPECT_EQ(paid, 1);

    // The close is given time to finish before the screen is shown again.
    Advance(0.5);
    screen.Show();
    Advance(0.3);
    // The paying screen is not hidden this time. It is merely covered, and that alone must block
    // its button.
    other.Show();
    Advance(0.1);
    Platform().Tap(pay.GetNode());
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace InterfaceTests
