/*
 * Keeps the vibration switch in the global save and mirrors it to the haptics layer. Pulses are
 * passed on without checking the switch here, so the layer has to be told of it through
 * ApplySwitch.
 */
#include "game/core/modules/VibraModule.h"

#include "game/core/modules/SaveModule.h"
#include "platform/services/IHapticsService.h"

namespace Core::Modules {

void VibraModule::Initialize() {
    ApplySwitch();
}

bool VibraModule::VibraEnabled() const {
    return SaveModule::LoadGlobalValue<bool>("vibra_enabled", true);
}

void VibraModule::SetVibraEnabled(bool enabled) {
    SaveModule::SaveGlobalValue<bool>("vibra_enabled", enabled);
}

bool VibraModule::VibraSupported() const {
    return _haptics != nullptr && _haptics->IsSupported();
}

void VibraModule::ToggleVibra() {
    // Saving comes first because ApplySwitch reads the switch back from the save.
    SetVibraEnabled(!VibraEnabled());
    ApplySwitch();
}

void VibraModule::Run(Platform::HapticPulse kind) {
    if (_haptics != nullptr) {
        _haptics->Pulse(kind);
    }
}

void VibraModule::ApplySwitch() {
    if (_haptics != nullptr) {
        _haptics->SetEnabled(VibraEnabled());
    }
}

}  // namespace Core::Modules
