/*
 * Checks how a 2D button tells a tap from another press and what a tap then sets off. The
 * fixture's headless platform supplies pointer events, frames and time scale, so a test presses,
 * lets a chosen time pass, releases and counts. Detection is tested with an overridden reaction,
 * the reaction itself with real taps, and the scale pulse with direct calls to OnTap, which keeps
 * a fault in one from hiding in another.
 */
#include "game/interface/buttons/Button2D.h"

#include <gtest/gtest.h>

#include <string>

#include "game/interface/InterfaceFixture.h"

namespace InterfaceTests {
namespace {

// Replaces the base reaction with a counter, so a case measures detection alone, free of sound,
// haptics and animation.
class CountingButton : public Interface::Buttons::Button2D {
public:
    void OnTap() override { ++taps; }
    int taps = 0;
};

// One press: move is the release point's offset from the press in screen pixels, seconds is
// unscaled time from press to release, and timeScale turns that into the game time the limit
// applies to.
struct TapCase {
    const char* name;
    Engine::Vector2 move;
    double seconds;
    float timeScale;
    bool taps;
};

class TapDetectionTest : public InterfaceFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapDetectionTest, APressIsATapWithinSixtyPixelsAndAThirdOfASecondOfGameTime) {
    const TapCase& c = GetParam();
    auto& button = MakeButton<CountingButton>("Button");
    Platform().Frames(1);
    Platform().SetTimeScale(c.timeScale);
    const Engine::Vector2 down = Platform().ScreenPointOf(button.GetNode());

    Platform().PointerDown(0, down);
    Platform().Frames(1);
    // One frame has already run since the press, so it is taken off here to make the whole hold
    // last c.seconds.
    Platform().Advance(c.seconds - Headless::HeadlessPlatform::kFrame);
    // Released wherever the finger is, over the button or not.
    Platform().PointerUp(0, {down.x + c.move.x, down.y + c.move.y});
    Platform().Frames(1);
    EXPECT_EQ(button.taps, c.taps ? 1 : 0);
}

// The slanted rows show that distance is a straight line: 36 and 48 make exactly 60 and pass,
// while 48.01 goes just over. The last two rows show which clock counts: 0.6 s at half speed is
// 0.3 s of game time, a tap, but 0.2 s at double speed is 0.4 s, too long.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapDetectionTest,
    ::testing::Values(TapCase{"still", {0.0f, 0.0f}, 0.1, 1.0f, true},
                      TapCase{"sixtyPixelsAtTheLimitOfTime", {60.0f, 0.0f}, 0.35, 1.0f, true},
                      TapCase{"sixtyPixelsAslant", {-36.0f, 48.0f}, 0.2, 1.0f, true},
                      TapCase{"tooFar", {60.01f, 0.0f}, 0.1, 1.0f, false},
                      TapCase{"tooFarAslant", {36.0f, -48.01f}, 0.1, 1.0f, false},
                      TapCase{"tooLong", {0.0f, 0.0f}, 0.36, 1.0f, false},
                      TapCase{"slowMotionCountsGameTime", {0.0f, 0.0f}, 0.6, 0.5f, true},
                      TapCase{"fastMotionCountsGameTime", {0.0f, 0.0f}, 0.2, 2.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Button2DTest : public InterfaceFixture {};

struct ReactionCase {
    const char* name;
    bool disableSound;
    bool disableVibration;
    bool disableTapAnimation;
    bool overrideSound;
    int clicks;
    int overrides;
    int haptics;
    bool pulse;
};

class ReactionTest : public InterfaceFixture, public ::testing::WithParamInterface<ReactionCase> {};

// A flag that is set must remove its own effect and leave the others alone; disableSound also wins
// over overrideSound, as the "silent" row shows.
TEST_P(ReactionTest, TheTutorialHookComesFirstAndEachFlagDropsItsPart) {
    const ReactionCase& c = GetParam();
    auto& button = MakeButton<Interface::Buttons::Button2D>("Button");
    button.disableSound = c.disableSound;
    button.disableVibration = c.disableVibration;
    button.disableTapAnimation = c.disableTapAnimation;
    button.overrideSound = c.overrideSound;
    button.audioFile = {"coin_drop", 0.5f};
    // Starting at -1 lets one check prove two things: 0 afterwards means that the hook ran and
    // that no sound or haptic came before it.
    int feedbackBeforeHook = -1;
    button.OnTutorialTap.Add(
        [&] { feedbackBeforeHook = Clicks() + LightHaptics() + Platform().Sounds().CountOf("coin_drop"); });

    Platform().Tap(button.GetNode());
    EXPECT_EQ(feedbackBeforeHook, 0);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(Platform().Sounds().CountOf("coin_drop"), c.overrides);
    EXPECT_EQ(LightHaptics(), c.haptics);
    // At 0.08 s the pulse is still swelling; the further 0.2 s passes its end, when the scale must
    // be exactly 1 again.
    Advance(0.08);
    EXPECT_EQ(button.GetNode().LocalScale().x > 1.0f, c.pulse);
    Advance(0.2);
    EXPECT_FLOAT_EQ(button.GetNode().LocalScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionTest,
    ::testing::Values(
        //            name          noSound noVibra noAnim override clicks overrides haptics pulse
        ReactionCase{"everything", false, false, false, false, 1, 0, 1, true},
        ReactionCase{"ownSound", false, false, false, true, 0, 1, 1, true},
        ReactionCase{"silent", true, false, false, true, 0, 0, 1, true},
        ReactionCase{"still", false, true, false, false, 1, 0, 0, true},
        ReactionCase{"noPulse", false, false, true, false, 1, 0, 1, false},
        ReactionCase{"nothingButTheHook", true, true, true, false, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Button2DTest, TheBaseReactionPulsesTheScaleAndComesBackToIt) {
    auto& button = MakeButton<Interface::Buttons::Button2D>("Button");
    button.GetNode().SetLocalScale({2.0f, 2.0f, 1.0f});
    Platform().Frames(1);
    int tutorialTaps = 0;
    button.OnTutorialTap.Add([&tutorialTaps] { ++tutorialTaps; });

    button.OnTap();
    EXPECT_EQ(tutorialTaps, 1);
    Advance(0.1);
    EXPECT_FLOAT_EQ(button.GetNode().LocalScale().x, 2.2f);
    EXPECT_FLOAT_EQ(button.GetNode().LocalScale().z, 1.1f);
    Advance(0.1);
    EXPECT_FLOAT_EQ(button.GetNode().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(button.GetNode().LocalScale().z, 1.0f);

    // Turning the animation off leaves the tutorial hook in place, so its count still rises to 2.
    button.disableTapAnimation = true;
    button.OnTap();
    Advance(0.05);
    EXPECT_FLOAT_EQ(button.GetNode().LocalScale().x, 2.0f);
    EXPECT_EQ(tutorialTaps, 2);
}

}  // namespace
}  // namespace InterfaceTests
