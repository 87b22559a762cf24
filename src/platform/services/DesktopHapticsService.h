#pragma once

#include "platform/services/IHapticsService.h"

namespace Platform {

// The desktop stand-in for the haptics layer: a desktop has no motor, so a pulse is only counted.
// It answers as a phone with haptics would, so the game keeps its vibration switch.
class DesktopHapticsService final : public IHapticsService {
public:
    bool IsSupported() const override { return true; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }
    void Pulse(HapticPulse kind) override;

    int PulseCount() const { return _pulses; }

private:
    bool _enabled = true;
    int _pulses = 0;
};

}  // namespace Platform
