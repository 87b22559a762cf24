/*
 * Counts pulses of any kind while switched on, otherwise drops them.
 */
#include "platform/services/DesktopHaptics.h"

namespace Services {

void DesktopHaptics::Pulse(HapticPulse) {
    if (_enabled) {
        ++_pulses;
    }
}

}  // namespace Services
