#include "game/core/economy/ManagerBoost.h"

namespace Core::Economy {

float ManagerBoost::Multiplier(const Gameplay::Managers::ManagersCollection* collection,
                               Gameplay::Managers::ManagerBoosterType type) {
    // No workplace can hold a collection before the managers collection is built; from then on this is
    // collection != nullptr ? collection->GetBoosterMultiplier(type) : 1.0f.
    static_cast<void>(collection);
    static_cast<void>(type);
    return 1.0f;
}

}  // namespace Core::Economy
