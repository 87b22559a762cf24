#pragma once

namespace Gameplay::Managers {

// What a manager's timed booster does to the workplace it runs.
enum class ManagerBoosterType {
    UpgradesDiscount = 0,
    IncreaseWorkSpeed = 1,
    MoreCrops = 2,
    FasterLoading = 3,
    IncreaseCartonCapacity = 4,
    IncreaseDrivingSpeed = 5,
};

}  // namespace Gameplay::Managers
