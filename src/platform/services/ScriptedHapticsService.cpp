/*
 * Counts each requested pulse, but stores it just when haptics are both supported and enabled.
 */
#include "platform/services/ScriptedHapticsService.h"

namespace Platform {

void ScriptedHapticsService::Pulse(HapticPulse kind) {
    ++_requested;
    if (_supported && _enabled) {
        _pulses.push_back(kind);
    }
}

void ScriptedHapticsService::Clear() {
    _pulses.clear();
    _requested = 0;
}

}  // namespace Platform
