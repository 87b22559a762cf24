/*
 * Runs VibraModule against a scripted haptics service that records pulses and counts requests. The
 * on/off choice is a saved global value which the module applies to the service at launch, so it
 * outlives both a relaunch and a service that has its own idea of the state.
 */
#include "game/core/modules/VibraModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/GameSession.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "platform/services/ScriptedHapticsService.h"

namespace Core::Modules {
namespace {

using Platform::HapticPulse;

struct VibraModuleTest : ::testing::Test {
    GameTests::GameSession game;
    Platform::ScriptedHapticsService& haptics = game.Haptics();

    // Looked up at each call, so a test that relaunches the game does not keep a pointer from the
    // earlier launch.
    static VibraModule& Vibra() { return *Game::Get<VibraModule>(); }
};

TEST_F(VibraModuleTest, EachPulseKindReachesTheHapticsLayer) {
    EXPECT_TRUE(Vibra().VibraSupported());
    Vibra().RunLightHaptic();
    Vibra().RunMediumHaptic();
    Vibra().RunSelectionHaptic();
    Vibra().RunRigidHaptic();
    EXPECT_EQ(haptics.Pulses(), (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Medium,
                                                          HapticPulse::Selection, HapticPulse::Rigid}));
}

TEST_F(VibraModuleTest, VibrationOffSurvivesARelaunch) {
    EXPECT_TRUE(Vibra().VibraEnabled());
    Vibra().ToggleVibra();
    EXPECT_FALSE(Vibra().VibraEnabled());
    Vibra().RunLightHaptic();
    EXPECT_TRUE(haptics.Pulses().empty());

    // The haptics layer of the device still believes it is on until the game switches it.
    haptics.SetEnabled(true);
    game.Launch();
    EXPECT_FALSE(Vibra().VibraEnabled());
    EXPECT_FALSE(haptics.IsEnabled());
    Vibra().RunLightHaptic();
    EXPECT_TRUE(haptics.Pulses().empty());
    // Both light pulses were requested, one before and one after the relaunch, though neither was
    // played. The module passes requests on even when vibration is off, and the service holds them
    // back.
    EXPECT_EQ(haptics.Requested(), 2);

    Vibra().ToggleVibra();
    Vibra().RunLightHaptic();
    EXPECT_EQ(haptics.Pulses(), (std::vector<HapticPulse>{HapticPulse::Light}));
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("vibra_enabled", false));
}

TEST(VibraModuleWithoutHapticsTest, ADeviceWithoutHapticsIsUnsupportedAndQuiet) {
    GameTests::GameTestFolder folder;
    VibraModule vibra;
    vibra.Initialize();
    EXPECT_FALSE(vibra.VibraSupported());
    vibra.RunLightHaptic();
    // Without a service the toggle still flips the player's setting; only the pulses have nowhere
    // to go.
    vibra.ToggleVibra();
    EXPECT_FALSE(vibra.VibraEnabled());

    Platform::ScriptedHapticsService unsupported(false);
    VibraModule onOldPhone(&unsupported);
    EXPECT_FALSE(onOldPhone.VibraSupported());
}

}  // namespace
}  // namespace Core::Modules
