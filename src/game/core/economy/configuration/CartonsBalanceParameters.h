#pragma once

#include "game/core/economy/configuration/BracketTable.h"
#include "game/core/economy/configuration/CartonsParam.h"

namespace Core::Economy::Configuration {

// The carton capacity curve, which follows the farm level.
struct CartonsBalanceParameters {
    double baseCartonCapacity = 0;
    BracketTable<CartonsParam> parameters;

    friend bool operator==(const CartonsBalanceParameters&, const CartonsBalanceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
