#pragma once

namespace Enums {

// How a booster or reward is paid for.
enum class BoosterCostType {
    Free = 0,
    Rewarded = 1,
    Diamond = 2,
};

}  // namespace Enums
