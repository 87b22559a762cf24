/*
 * Checks which haptic pulses count on the desktop and in the scripted service, both of which can
 * be switched off. The scripted one keeps two records: the pulses that would be felt, and the
 * number asked for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/DesktopHapticsService.h"
#include "platform/services/ScriptedHapticsService.h"

namespace Platform {
namespace {

TEST(HapticsService, TheDesktopCountsOnlyPulsesWhileSwitchedOn) {
    DesktopHapticsService desktop;
    EXPECT_TRUE(desktop.IsSupported());
    desktop.Pulse(HapticPulse::Light);
    desktop.SetEnabled(false);
    desktop.Pulse(HapticPulse::Rigid);
    EXPECT_FALSE(desktop.IsEnabled());
    // The second pulse came while switched off and is not counted.
    EXPECT_EQ(desktop.PulseCount(), 1);
}

TEST(HapticsService, TheScriptedLayerRecordsWhatWouldBeFelt) {
    ScriptedHapticsService haptics;
    haptics.Pulse(HapticPulse::Selection);
    haptics.SetEnabled(false);
    haptics.Pulse(HapticPulse::Light);
    haptics.SetEnabled(true);
    haptics.Pulse(HapticPulse::Medium);
    EXPECT_EQ(haptics.Pulses(), (std::vector<HapticPulse>{HapticPulse::Selection, HapticPulse::Medium}));
    // All three requests count, including the one made while switched off, which is missing from
    // Pulses().
    EXPECT_EQ(haptics.Requested(), 3);

    // Built without haptics support, it still counts the request but records no pulse.
    ScriptedHapticsService withoutMotor(false);
    withoutMotor.Pulse(HapticPulse::Light);
    EXPECT_TRUE(withoutMotor.Pulses().empty());
    EXPECT_EQ(withoutMotor.Requested(), 1);
}

}  // namespace
}  // namespace Platform
