#pragma once

#include <memory>
#include <utility>

#include "game/core/IInitializable.h"
#include "platform/services/HapticPulse.h"

namespace Services {
class Haptics;
}

namespace Core::Modules {

// Short haptic pulses under the player's vibration switch, through the device's haptics layer.
class VibraModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "VibraModule";

    // Without a haptics layer the device counts as one that cannot vibrate.
    explicit VibraModule(std::shared_ptr<Services::Haptics> haptics = nullptr)
        : _haptics(std::move(haptics)) {}

    // Switches the haptics layer to the saved switch, so a player who turned vibration off feels nothing.
    void Initialize() override;

    bool VibraEnabled() const;
    void SetVibraEnabled(bool enabled);
    bool VibraSupported() const;
    void ToggleVibra();

    void RunLightHaptic() { Run(Services::HapticPulse::Light); }
    void RunMediumHaptic() { Run(Services::HapticPulse::Medium); }
    void RunSelectionHaptic() { Run(Services::HapticPulse::Selection); }
    void RunRigidHaptic() { Run(Services::HapticPulse::Rigid); }

private:
    void Run(Services::HapticPulse kind);
    void ApplySwitch();

    std::shared_ptr<Services::Haptics> _haptics;
};

}  // namespace Core::Modules
