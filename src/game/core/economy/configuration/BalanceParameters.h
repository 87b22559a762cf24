#pragma once

namespace Core::Economy::Configuration {

// One bracket of a level curve: the value growth per level and the price growth per level from its key on.
struct BalanceParameters {
    float growthRate = 0;
    float upgradesGrowthRate = 0;

    friend bool operator==(const BalanceParameters&, const BalanceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
