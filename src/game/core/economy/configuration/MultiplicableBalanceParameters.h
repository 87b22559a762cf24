#pragma once

#include "game/core/economy/configuration/BalanceParameters.h"

namespace Core::Economy::Configuration {

// A bracket that also makes the value jump once, by multiplier, at its own level.
struct MultiplicableBalanceParameters : BalanceParameters {
    float multiplier = 0;

    friend bool operator==(const MultiplicableBalanceParameters&,
                           const MultiplicableBalanceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
