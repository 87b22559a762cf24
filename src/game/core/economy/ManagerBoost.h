#pragma once

#include "game/gameplay/managers/ManagerBoosterType.h"

namespace Gameplay::Managers {
class ManagersCollection;
}

namespace Core::Economy {

// The one place where the upgrade math reads a workplace's running manager booster.
class ManagerBoost {
public:
    // 1 for a workplace without a collection, and while no booster of that type runs.
    static float Multiplier(const Gameplay::Managers::ManagersCollection* collection,
                            Gameplay::Managers::ManagerBoosterType type);
};

}  // namespace Core::Economy
