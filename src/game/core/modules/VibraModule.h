#pragma once

#include "game/core/IInitializable.h"
#include "platform/services/HapticPulse.h"

namespace Platform {
class IHapticsService;
}

namespace Core::Modules {

// Short haptic pulses under the player's vibration switch, through the device's haptics layer.
class VibraModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "VibraModule";

    // Without a haptics layer the device counts as one that cannot vibrate; the layer outlives the module.
    explicit VibraModule(Platform::IHapticsService* haptics = nullptr) : _haptics(haptics) {}

    // Switches the haptics layer to the saved switch, so a player who turned vibration off feels nothing.
    void Initialize() override;

    bool VibraEnabled() const;
    void SetVibraEnabled(bool enabled);
    bool VibraSupported() const;
    void ToggleVibra();

    void RunLightHaptic() { Run(Platform::HapticPulse::Light); }
    void RunMediumHaptic() { Run(Platform::HapticPulse::Medium); }
    void RunSelectionHaptic() { Run(Platform::HapticPulse::Selection); }
    void RunRigidHaptic() { Run(Platform::HapticPulse::Rigid); }

private:
    void Run(Platform::HapticPulse kind);
    void ApplySwitch();

    Platform::IHapticsService* _haptics;
};

}  // namespace Core::Modules
