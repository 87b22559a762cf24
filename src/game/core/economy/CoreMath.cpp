/*
 * Builds per-level tables in which index level - 1 holds the value for that level. Value curves
 * grow by multiplication from one level to the next, with brackets changing the pace, while
 * incremental ranges count how many listed levels have been reached. Both return at least one
 * entry, even for a maxLevel of 0 or less.
 */
#include "game/core/economy/CoreMath.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Economy {
namespace {

template <class T>
std::vector<double> ValuesRange(const Configuration::BracketTable<T>& parameters, double baseValue,
                                int maxLevel) {
    if (parameters.empty()) {
        throw std::invalid_argument("A level curve needs at least one bracket");
    }
    std::vector<double> values(static_cast<std::size_t>(std::max(1, maxLevel)));
    values[0] = baseValue;
    // Rates and multipliers are floats; each step widens them before multiplying.
    double rate = static_cast<double>(parameters.front().second.growthRate);
    for (int level = 2; level <= maxLevel; ++level) {
        double& value = values[static_cast<std::size_t>(level - 1)];
        // A bracket's multiplier applies to its own level and its growth rate from the next level
        // on. With base 100, a first rate of 1.5 and a bracket at level 3 with multiplier 2 and
        // rate 1.25, levels 1 to 4 give 100, 150, 300 and 375.
        if (const T* bracket = Engine::Find(parameters, level)) {
            value = values[static_cast<std::size_t>(level - 2)] * static_cast<double>(bracket->multiplier);
            rate = static_cast<double>(bracket->growthRate);
        } else {
            value = values[static_cast<std::size_t>(level - 2)] * rate;
        }
    }
    return values;
}

}  // namespace

std::vector<double> CoreMath::CalculateValuesRange(
    const Configuration::BracketTable<Configuration::MultiplicableBalanceParameters>& parameters,
    double baseValue, int maxLevel) {
    return ValuesRange(parameters, baseValue, maxLevel);
}

std::vector<double> CoreMath::CalculateValuesRange(
    const Configuration::BracketTable<Configuration::CartonsParam>& parameters, double baseValue,
    int maxLevel) {
    return ValuesRange(parameters, baseValue, maxLevel);
}

std::vector<int> CoreMath::CalculateIncrementalRange(const Configuration::LevelSet& levels, int baseValue,
                                                     int maxLevel) {
    const int count = std::max(1, maxLevel);
    // Counting by a running sum over a per-level tally keeps a 600-level table linear in its size.
    std::vector<int> reached(static_cast<std::size_t>(count), 0);
    for (int level : levels) {
        // Levels beyond the table are dropped, and those below 1 count as reached at level 1.
        if (level <= count) {
            ++reached[static_cast<std::size_t>(std::max(level, 1) - 1)];
        }
    }
    std::vector<int> values(static_cast<std::size_t>(count));
    // Starting one below the base lets the first reached level bring the value up to it. Levels 1,
    // 5 and 10 with base 1 give 1 up to level 4, 2 up to level 9 and 3 at level 10.
    int running = baseValue - 1;
    for (int level = 1; level <= count; ++level) {
        running += reached[static_cast<std::size_t>(level - 1)];
        values[static_cast<std::size_t>(level - 1)] = running;
    }
    return values;
}

}  // namespace Core::Economy
