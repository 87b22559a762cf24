/*
 * Checks that texts change colour when the language moves between the European group and the
 * others, and that the intro hands over to the next scene once, after its delay. Both depend on
 * platform time: a component needs a frame to start before the language changes, and the intro is
 * stepped to just before and just after its delay.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextRenderer.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/scene/IntroScene.h"
#include "game/services/shell/AsiansColor.h"
#include "game/services/shell/IntroManager.h"
#include "platform/headless/HeadlessPlatform.h"

namespace SDK {
namespace {

struct ShellTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    Headless::HeadlessPlatform platform;
};

TEST_F(ShellTest, TextsRecolourOnlyWhenTheLanguageChangesGroup) {
    struct Row {
        const char* from;
        const char* to;
        bool recoloured;
        bool european;
    };
    // The group follows the exact language code: pt-BR is European and pt is not, so en to pt
    // recolours while en to pt-BR leaves the text alone.
    const Row rows[] = {
        {"en", "pt-BR", false, true}, {"en", "pt", true, false}, {"en", "zh-CN", true, false},
        {"ja", "ko", false, false},   {"ja", "en", true, true},  {"de", "zh-TW", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
        Core::Game::SetCurrentLanguage(row.from);
        Engine::Node& node = platform.App().GetScene().CreateNode("Texts");
        auto& text = node.AddComponent<Engine::TextRenderer>("hello");
        auto& colours = node.AddComponent<AsiansColor>();
        colours.textFields.emplace_back(&text);
        // An empty entry among the text fields must be passed over when the colours are applied.
        colours.textFields.emplace_back(nullptr);
        platform.Frames(1);
        const Engine::Color start = text.color;
        // A marker colour set after the start shows whether the change touched the text: if the
        // group stays the same, this colour must survive.
        text.color = Engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
        const Engine::Color before = text.color;
        Core::Game::SetCurrentLanguage(row.to);
        EXPECT_EQ(colours.euroMode, row.european);
        const Engine::Color expected =
            row.recoloured ? (row.european ? colours.europeanColor : colours.asianColor) : before;
        EXPECT_EQ(text.color, expected);
        // A European start keeps the scene's colour.
        if (std::string(row.from) == "en") {
            EXPECT_EQ(start, Engine::Color::White());
        }
        // Removes the node so that the next row's language changes act on that row's component
        // alone.
        platform.App().GetScene().Destroy(node);
        platform.Frames(1);
    }
    EXPECT_TRUE(AsiansColor::IsEuropean("pt-BR"));
    EXPECT_FALSE(AsiansColor::IsEuropean("pt"));
    EXPECT_FALSE(AsiansColor::IsEuropean("EN"));
}

TEST_F(ShellTest, TheIntroBuildsTheNextSceneOnlyAfterItsDelayAndLeavesNothingOfItself) {
    int built = 0;
    Engine::Node& root = Scenes::IntroScene::Build(platform.App(), QUILLO_CONTENT_DIR, [&built] { ++built; });
    auto* intro = root.GetComponent<IntroManager>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FLOAT_EQ(intro->loadDelay, Scenes::IntroScene::ReadLoadDelay(QUILLO_CONTENT_DIR));
    EXPECT_GT(intro->loadDelay, 0.0f);
    // Stops 0.15 seconds short of the delay; the next 0.3 seconds end 0.15 past it.
    platform.Advance(intro->loadDelay - 0.15);
    EXPECT_EQ(built, 0);
    EXPECT_NE(platform.App().GetScene().Find("Intro"), nullptr);
    platform.Advance(0.3);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(platform.App().GetScene().Find("Intro"), nullptr);
    // More time must not build the next scene a second time.
    platform.Advance(2.0);
    EXPECT_EQ(built, 1);
    // The test's own folder is read here instead of the content folder, and the reader falls back
    // to its default delay.
    EXPECT_FLOAT_EQ(Scenes::IntroScene::ReadLoadDelay(folder.Path()), Scenes::IntroScene::kDefaultLoadDelay);
}

}  // namespace
}  // namespace SDK
