/*
 * Counts every requested pulse, but keeps its kind only while haptics are supported and enabled.
 */
#include "platform/services/RecordingHaptics.h"

namespace Services {

void RecordingHaptics::Pulse(HapticPulse kind) {
    ++_requested;
    if (_supported && _enabled) {
        _pulses.push_back(kind);
    }
}

void RecordingHaptics::Clear() {
    _pulses.clear();
    _requested = 0;
}

}  // namespace Services
