/*
 * Checks how anchored nodes find their place: first the notch height worked out from screen and
 * device data alone, then the anchor component in a running scene. The notch height goes into the
 * anchor, which picks a screen edge per axis, adds its offset and drops by the notch. The view is
 * 14.4 units wide at every size used here, so heights in units follow from the aspect ratio: 1080
 * by 2160 gives 28.8. Log lines are part of the expected result, so some tests catch them.
 */
#include "game/interface/framework/InterfacePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "game/GameTestFolder.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/InterfaceFixture.h"

namespace InterfaceTests {
namespace {

using Interface::InterfacePosition;
using Interface::LocationType;

// The log lines of one scope.
class LogCapture {
public:
    // The sink is global and the lambda holds this object's address, which is why copying is
    // deleted. The line arrives as a view and is stored as a string of its own.
    LogCapture() {
        _previous = Engine::Log::SetSink(
            [this](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Puts the former sink back, so nested captures have to end in reverse order, as locals do.
    ~LogCapture() { Engine::Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    Engine::Log::Sink _previous;
};

// A cutout is given as x, y, width and height in pixels, with y counted from the bottom edge of
// the screen.
Engine::ScreenInfo ScreenOf(int width, int height, std::vector<Engine::PixelRect> cutouts = {}) {
    Engine::ScreenInfo screen;
    screen.width = width;
    screen.height = height;
    screen.cutouts = std::move(cutouts);
    return screen;
}

// The default model is not one with a known notch, so on older systems it yields 0.
Engine::DeviceInfo DeviceOf(int apiLevel, const std::string& model = "Desktop") {
    Engine::DeviceInfo device;
    device.apiLevel = apiLevel;
    device.model = model;
    return device;
}

// With no cutouts at all, a ratio of 1.9 or more forces a notch of 1.2 units. Otherwise a cutout
// counts if its bottom edge lies above 70 % of the screen height, and the kept ones are measured
// together: bottom 2100 and top 2160 give 60 / 2160 * 28.8 = 0.8. A cutout that is dropped still
// prevents the forced notch, as the case at exactly 70 % (1512 of 2160) shows.
TEST(NotchHeightTest, NewerSystemsReadTheCutoutsInTheTopOfTheScreen) {
    const struct {
        const char* name;
        Engine::ScreenInfo screen;
        float viewHeight;
        float notch;
        std::vector<std::string> log;
    } cases[] = {
        {"no cutout, tall", ScreenOf(1080, 2160), 28.8f, 1.2f, {"[Forced notch size] ratio:2 notchSize:1.2"}},
        {"no cutout, 16:9",
         ScreenOf(1080, 1920),
         25.6f,
         0.0f,
         {"[Forced notch size] ratio:1.7777778 notchSize:0"}},
        {"no cutout, just 1.9",
         ScreenOf(1000, 1900),
         27.36f,
         1.2f,
         {"[Forced notch size] ratio:1.9 notchSize:1.2"}},
        {"one at the top",
         ScreenOf(1080, 2160, {{440, 2100, 200, 60}}),
         28.8f,
         0.8f,
         {"cutout - xMin: 440 xMax: 640 yMin: 2100 yMax: 2160"}},
        {"bottom edge at 70 %",
         ScreenOf(1080, 2160, {{440, 1512, 200, 60}}),
         28.8f,
         0.0f,
         {"cutout - xMin: 440 xMax: 640 yMin: 1512 yMax: 1572"}},
        {"a hole low down",
         ScreenOf(1080, 2160, {{0, 10, 100, 2200}}),
         28.8f,
         0.0f,
         {"cutout - xMin: 0 xMax: 100 yMin: 10 yMax: 2210"}},
        // The lowest bottom edge and the highest top edge of the kept ones; a top past the screen counts.
        {"two kept, one low",
         ScreenOf(1080, 2160, {{440, 2100, 200, 60}, {0, 2010, 100, 180}, {500, 100, 80, 80}}),
         28.8f,
         (2190.0f - 2010.0f) / 2190.0f * 28.8f,
         {"cutout - xMin: 440 xMax: 640 yMin: 2100 yMax: 2160",
          "cutout - xMin: 0 xMax: 100 yMin: 2010 yMax: 2190",
          "cutout - xMin: 500 xMax: 580 yMin: 100 yMax: 180"}},
    };
    for (const auto& c : cases) {
        // Level 28 is the lowest tested level that reads cutouts, since 27 goes through the model
        // table; 33 must give the same result.
        for (int apiLevel : {28, 33}) {
            LogCapture log;
            EXPECT_NEAR(InterfacePosition::NotchHeightFor(c.screen, DeviceOf(apiLevel), c.viewHeight),
                        c.notch, 1e-5f)
                << c.name;
            // Every cutout is logged, also the dropped ones, and the forced notch line appears
            // just when there are none.
            EXPECT_EQ(log.lines, c.log) << c.name;
        }
    }
}

// Below level 28 the model name decides, without regard to case, and a known model gets 5 % of the
// view height: 0.05 * 25.6 = 1.28.
TEST(NotchHeightTest, OlderSystemsLookTheModelUpAndIgnoreCutouts) {
    // The cutout reaches the top edge and would count on a newer system, so a result of 0 shows
    // that it was ignored.
    const Engine::ScreenInfo screen = ScreenOf(1080, 1920, {{440, 1860, 200, 60}});
    const struct {
        const char* model;
        float notch;
    } cases[] = {
        {"HUAWEI PAR-LX1", 1.28f}, {"huawei PAR-lx1", 1.28f}, {"samsung galaxy m20", 1.28f},
        {"infinix s3", 0.0f},      {"Desktop", 0.0f},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_NEAR(InterfacePosition::NotchHeightFor(screen, DeviceOf(27, c.model), 25.6f), c.notch, 1e-5f)
            << c.model;
        EXPECT_TRUE(log.lines.empty()) << c.model;
    }
    // Level 0 is treated as an older system too.
    EXPECT_FLOAT_EQ(InterfacePosition::NotchHeightFor(screen, DeviceOf(0, "HUAWEI PAR-LX1"), 25.6f), 1.28f);
}

// The app here has no game modules, so the anchor has no camera settings to measure with and must
// leave its node alone.
TEST(InterfacePositionAloneTest, WithoutTheCameraModuleAnAnchorStaysPutAndSaysSoOnce) {
    GameTests::GameTestFolder folder;
    Engine::App app;
    Engine::Node& node = app.GetScene().CreateNode("Anchored");
    node.SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto& anchor = node.AddComponent<InterfacePosition>();
    anchor.location = LocationType::RightTop;
    // Declared after the app, so the former sink is back before the app is torn down.
    LogCapture log;
    // The first frame, the direct call and the resize are three occasions to complain, yet one
    // line is expected.
    app.Frame(1.0 / 60.0);
    anchor.Reposition();
    app.SetScreenSize(540, 960);
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(node.LocalPosition().y, 2.0f);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "InterfacePosition: no CameraSettingsModule, Anchored stays where it is"});
}

class InterfacePositionTest : public InterfaceFixture {
protected:
    // The fields are set before a frame has run, so the anchor already has them when it starts and
    // places itself.
    InterfacePosition& MakeAnchor(LocationType location, Engine::Vector3 offset = {},
                                  bool ignoreNotch = false) {
        Engine::Node& node = Scene().CreateNode("Anchored");
        auto& anchor = node.AddComponent<InterfacePosition>();
        anchor.location = location;
        anchor.offset = offset;
        anchor.ignoreNotch = ignoreNotch;
        return anchor;
    }

    // A tall phone that reports no cutout: the forced 1.2-unit notch, R 7.2, O 14.4.
    void TallPhone() {
        // A ratio of 2 is past the 1.9 limit, and level 28 takes the branch that forces the notch.
        // The view is 14.4 by 28.8 units, which gives the half sizes 7.2 and 14.4.
        Platform().SetApiLevel(28);
        Platform().SetScreenSize(1080, 2160);
    }

    Engine::Node& OptionsButton() { return *module->optionsButton; }
};

// The notch lowers bottom and middle anchors as well as top ones: 14.4 - 1.2 = 13.2 at the top,
// -14.4 - 1.2 = -15.6 at the bottom. Raw bits are used for mixed flags: 1 is left, 4 right, 8 top
// and 32 bottom, while 2 and 16 are the middles. No flags at all act like the centre.
TEST_F(InterfacePositionTest, AnchorsPickAnEdgePerAxisAndDropByTheNotch) {
    TallPhone();
    const struct {
        int location;
        bool ignoreNotch;
        Engine::Vector3 offset;
        Engine::Vector3 expected;
    } cases[] = {
        {static_cast<int>(LocationType::Center), false, {}, {0.0f, -1.2f, 0.0f}},
        {static_cast<int>(LocationType::RightBottom), false, {}, {7.2f, -15.6f, 0.0f}},
        {static_cast<int>(LocationType::LeftTop), false, {}, {-7.2f, 13.2f, 0.0f}},
        {static_cast<int>(LocationType::MiddleTop), false, {}, {0.0f, 13.2f, 0.0f}},
        {static_cast<int>(LocationType::RightTop), false, {}, {7.2f, 13.2f, 0.0f}},
        {static_cast<int>(LocationType::LeftMiddle), false, {}, {-7.2f, -1.2f, 0.0f}},
        {static_cast<int>(LocationType::RightMiddle), false, {}, {7.2f, -1.2f, 0.0f}},
        {static_cast<int>(LocationType::LeftBottom), false, {}, {-7.2f, -15.6f, 0.0f}},
        {static_cast<int>(LocationType::MiddleBottom), false, {}, {0.0f, -15.6f, 0.0f}},
        {static_cast<int>(LocationType::MiddleBottom), true, {}, {0.0f, -14.4f, 0.0f}},
        {static_cast<int>(LocationType::Center), true, {}, {0.0f, 0.0f, 0.0f}},
        // Left with Right is Right; Top with Bottom is Bottom; the middle flags win over both.
        {1 | 4 | 8, false, {}, {7.2f, 13.2f, 0.0f}},
        {1 | 8 | 32, true, {}, {-7.2f, -14.4f, 0.0f}},
        {1 | 2 | 4 | 8 | 16 | 32, true, {}, {0.0f, 0.0f, 0.0f}},
        {0, false, {}, {0.0f, -1.2f, 0.0f}},
        {static_cast<int>(LocationType::RightTop), false, {-1.0f, -0.5f, 0.25f}, {6.2f, 12.7f, 0.25f}},
    };
    for (const auto& c : cases) {
        InterfacePosition& anchor =
            MakeAnchor(static_cast<LocationType>(c.location), c.offset, c.ignoreNotch);
        // No frame runs inside the loop, so the anchor is placed by this call and not by its
        // start.
        anchor.Reposition();
        const Engine::Vector3 at = anchor.GetNode().LocalPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.location << (c.ignoreNotch ? " ignoring the notch" : "");
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.location << (c.ignoreNotch ? " ignoring the notch" : "");
        EXPECT_FLOAT_EQ(at.z, c.expected.z) << c.location;
        // The anchor keeps its final local y, offset and notch included, and the notch height it
        // used, which is 0 when it ignores the notch.
        EXPECT_FLOAT_EQ(anchor.diffY, at.y) << c.location;
        EXPECT_FLOAT_EQ(anchor.notchHeight, c.ignoreNotch ? 0.0f : 1.2f) << c.location;
    }
}

TEST_F(InterfacePositionTest, AnAnchorPlacesItselfWhenItStartsAndLogsEachCutoutEveryTime) {
    Platform().SetApiLevel(28);
    Platform().SetScreenSize(1080, 2160);
    Platform().SetCutouts({{440, 2100, 200, 60}});
    InterfacePosition& anchor = MakeAnchor(LocationType::MiddleTop, {0.0f, -1.0f, 0.0f});
    // Drops the lines that were logged while the screen was being set up, so the count starts with
    // this anchor's first frame.
    Platform().ClearLogLines();
    Platform().Frames(1);
    // From the top edge at 14.4 the offset takes 1 and the cutout 60 / 2160 * 28.8 = 0.8, which
    // leaves 12.6.
    EXPECT_NEAR(anchor.GetNode().LocalPosition().y, 14.4f - 1.0f - 0.8f, 1e-5f);
    EXPECT_NEAR(anchor.notchHeight, 0.8f, 1e-5f);
    const auto cutoutLines = [this] {
        int count = 0;
        for (const auto& line : Platform().LogLines()) {
            count +=
                line.text.find("cutout - xMin: 440 xMax: 640 yMin: 2100 yMax: 2160") != std::string::npos;
        }
        return count;
    };
    EXPECT_EQ(cutoutLines(), 1);
    // Each placement reads the cutouts afresh, so a second one logs the same line again.
    anchor.Reposition();
    EXPECT_EQ(cutoutLines(), 2);
}

// Positions are compared in screen pixels, so the test covers the camera and the anchors together.
TEST_F(InterfacePositionTest, TheOptionsButtonAndCountersStayPinnedToTheTopEdgeThroughAResize) {
    Engine::Camera& camera = *Core::Game::References()->mainCamera;
    Engine::Node& coins = *module->coinsDisplay;
    Engine::Node& diamonds = *module->diamondsDisplay;
    const struct {
        int width;
        int height;
        int apiLevel;
        // The last case returns to 540 by 960 after the notched one, so the drop has to be undone
        // as well as applied.
        float notch;
    } cases[] = {{540, 960, 0, 0.0f}, {768, 1024, 0, 0.0f}, {540, 1200, 28, 1.2f}, {540, 960, 28, 0.0f}};
    for (const auto& c : cases) {
        // The level is set before the size, so it is already in force when the resize is handled.
        Platform().SetApiLevel(c.apiLevel);
        Platform().SetScreenSize(c.width, c.height);
        Platform().Frames(1);
        // For 540 by 1200 this is 37.5 pixels per unit. The inset and the drop are then 45 each,
        // and the button is expected at x 495 and y 1200 - 45 - 45 = 1110.
        const float pixelsPerUnit = static_cast<float>(c.width) / 14.4f;
        const float inset = 1.2f * pixelsPerUnit;
        const float drop = c.notch * pixelsPerUnit;
        const Engine::Vector3 options = camera.WorldToScreenPoint(OptionsButton().Position());
        EXPECT_NEAR(options.x, static_cast<float>(c.width) - inset, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(options.y, static_cast<float>(c.height) - inset - drop, 0.01f)
            << c.width << "x" << c.height;
        // The coins in the middle of the top edge, the diamonds 3.65 to their right, level with the button.
        const Engine::Vector3 coinsAt = camera.WorldToScreenPoint(coins.Position());
        EXPECT_NEAR(coinsAt.x, static_cast<float>(c.width) * 0.5f, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(coinsAt.y, options.y, 0.01f) << c.width << "x" << c.height;
        const Engine::Vector3 diamondsAt = camera.WorldToScreenPoint(diamonds.Position());
        EXPECT_NEAR(diamondsAt.x - coinsAt.x, 3.65f * pixelsPerUnit, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(diamondsAt.y, options.y, 0.01f) << c.width << "x" << c.height;
    }
    // Still a working button where it now shows.
    Platform().Tap(OptionsButton());
    Advance(0.5);
    ASSERT_FALSE(module->screens.empty());
    EXPECT_TRUE(module->screens.front()->IsVisible());
}

// The frame inside the screen is centred like an anchor that heeds the notch, so it sits 1.2 units
// below the middle.
TEST_F(InterfacePositionTest, AScreensFrameSitsAtTheCentreBelowTheNotch) {
    TallPhone();
    Platform().Tap(OptionsButton());
    Advance(0.5);
    Interface::InterfaceScreen& screen = *module->screens.front();
    ASSERT_TRUE(screen.IsVisible());
    const Engine::Node* frame = screen.GetNode().Find("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->LocalPosition().x, 0.0f);
    EXPECT_NEAR(frame->LocalPosition().y, -1.2f, 1e-5f);
}

}  // namespace
}  // namespace InterfaceTests
