#pragma once

#include <map>

#include "game/gameplay/managers/ManagerBoosterType.h"

namespace EconomyTests {

// An element math whose manager boosters the test sets, as a running booster of the workplace's managers
// would.
template <class Math>
class BoostedMath : public Math {
public:
    using Math::Math;

    std::map<Gameplay::Managers::ManagerBoosterType, float> boosters;

protected:
    float GetBoosterMultiplier(Gameplay::Managers::ManagerBoosterType type) const override {
        const auto it = boosters.find(type);
        return it == boosters.end() ? 1.0f : it->second;
    }
};

}  // namespace EconomyTests
