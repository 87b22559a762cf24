#pragma once

#include "platform/services/HapticPulse.h"

namespace Platform {

// The device's haptics layer: whether it can vibrate, a global switch, and one pulse at a time.
class IHapticsService {
public:
    virtual ~IHapticsService() = default;

    virtual bool IsSupported() const = 0;
    // A switched-off layer drops every pulse, as the phone libraries do.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Pulse(HapticPulse kind) = 0;
};

}  // namespace Platform
