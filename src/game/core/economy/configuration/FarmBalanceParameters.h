#pragma once

#include "game/core/economy/configuration/BracketTable.h"
#include "game/core/economy/configuration/MultiplicableBalanceParameters.h"

namespace Core::Economy::Configuration {

// The level curves of the farm: tractor capacity and upgrade price.
struct FarmBalanceParameters {
    double baseTractorCapacity = 0;
    double baseUpgradePrice = 0;
    BracketTable<MultiplicableBalanceParameters> parameters;

    friend bool operator==(const FarmBalanceParameters&, const FarmBalanceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
