#pragma once

#include "game/core/economy/configuration/BracketTable.h"
#include "game/core/economy/configuration/MultiplicableBalanceParameters.h"

namespace Core::Economy::Configuration {

// The level curves of one city shop: income per product and upgrade price.
struct ShopBalanceParameters {
    double baseProductIncome = 0;
    double baseUpgradePrice = 0;
    BracketTable<MultiplicableBalanceParameters> parameters;

    friend bool operator==(const ShopBalanceParameters&, const ShopBalanceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
