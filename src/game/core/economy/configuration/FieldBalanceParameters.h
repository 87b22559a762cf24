#pragma once

#include "game/core/economy/configuration/BracketTable.h"
#include "game/core/economy/configuration/MultiplicableBalanceParameters.h"

namespace Core::Economy::Configuration {

// The level curves of one field number: vegetable price and upgrade price.
struct FieldBalanceParameters {
    double baseVegetablePrice = 0;
    double baseUpgradePrice = 0;
    BracketTable<MultiplicableBalanceParameters> parameters;

    friend bool operator==(const FieldBalanceParameters&, const FieldBalanceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
