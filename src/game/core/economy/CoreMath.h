#pragma once

#include <vector>

#include "game/core/economy/configuration/BracketTable.h"
#include "game/core/economy/configuration/CartonsParam.h"
#include "game/core/economy/configuration/LevelSet.h"
#include "game/core/economy/configuration/MultiplicableBalanceParameters.h"

namespace Core::Economy {

// The per-level tables every upgradable element is built from; entry l - 1 holds level l.
class CoreMath {
public:
    // Level 1 is baseValue; a bracket at level l multiplies once by its multiplier and sets the growth
    // rate of the levels after it; the first bracket (in document order) supplies the starting rate.
    // Brackets above maxLevel are ignored. Always at least one entry; an empty bracket table throws
    // std::invalid_argument.
    static std::vector<double> CalculateValuesRange(
        const Configuration::BracketTable<Configuration::MultiplicableBalanceParameters>& parameters,
        double baseValue, int maxLevel);
    static std::vector<double> CalculateValuesRange(
        const Configuration::BracketTable<Configuration::CartonsParam>& parameters, double baseValue,
        int maxLevel);

    // baseValue - 1 + the number of levels in the set that are at or below each level.
    static std::vector<int> CalculateIncrementalRange(const Configuration::LevelSet& levels, int baseValue,
                                                      int maxLevel);
};

}  // namespace Core::Economy
