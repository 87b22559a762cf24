#pragma once

#include <vector>

#include "platform/services/IHapticsService.h"

namespace Platform {

// The haptics layer for tests: remembers every pulse the player would have felt, in order.
class ScriptedHapticsService final : public IHapticsService {
public:
    explicit ScriptedHapticsService(bool supported = true) : _supported(supported) {}

    bool IsSupported() const override { return _supported; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }
    void Pulse(HapticPulse kind) override;

    // Pulses that reached the motor: none while switched off or unsupported.
    const std::vector<HapticPulse>& Pulses() const { return _pulses; }
    // Every pulse asked for, felt or not.
    int Requested() const { return _requested; }
    void Clear();

private:
    std::vector<HapticPulse> _pulses;
    int _requested = 0;
    bool _supported;
    bool _enabled = true;
};

}  // namespace Platform
