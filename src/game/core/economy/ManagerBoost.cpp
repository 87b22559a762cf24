/*
 * Reads a booster multiplier from a managers collection, with 1 as the neutral answer when there
 * is none.
 */
#include "game/core/economy/ManagerBoost.h"

#include "game/gameplay/managers/ManagersCollection.h"

namespace Core::Economy {

float ManagerBoost::Multiplier(const Gameplay::Managers::ManagersCollection* collection,
                               Gameplay::Managers::ManagerBoosterType type) {
    return collection != nullptr ? collection->GetBoosterMultiplier(type) : 1.0f;
}

}  // namespace Core::Economy
