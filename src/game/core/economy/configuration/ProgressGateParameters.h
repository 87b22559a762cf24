#pragma once

namespace Core::Economy::Configuration {

// A timed gate: its minutes, the minutes one ad takes off, and the diamonds that skip it.
struct ProgressGateParameters {
    double duration = 0;
    double adDecreaseTime = 0;
    double diamondsPrice = 0;

    friend bool operator==(const ProgressGateParameters&, const ProgressGateParameters&) = default;
};

}  // namespace Core::Economy::Configuration
