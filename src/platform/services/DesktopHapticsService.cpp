/*
 * A pulse raises the count only while enabled, whatever its kind.
 */
#include "platform/services/DesktopHapticsService.h"

namespace Platform {

void DesktopHapticsService::Pulse(HapticPulse) {
    if (_enabled) {
        ++_pulses;
    }
}

}  // namespace Platform
