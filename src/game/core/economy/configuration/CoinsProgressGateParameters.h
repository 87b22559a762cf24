#pragma once

#include "game/core/economy/configuration/ProgressGateParameters.h"

namespace Core::Economy::Configuration {

// A field gate, which also costs coins to start.
struct CoinsProgressGateParameters : ProgressGateParameters {
    double coinsPrice = 0;

    friend bool operator==(const CoinsProgressGateParameters&, const CoinsProgressGateParameters&) = default;
};

}  // namespace Core::Economy::Configuration
