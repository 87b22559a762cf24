#pragma once

#include "game/core/economy/IRewardsHandler.h"

namespace Core::Economy {

// An upgradable element whose milestone levels pay diamonds.
class IHasRewardsForUpgrades {
public:
    virtual ~IHasRewardsForUpgrades() = default;

    virtual const IRewardsHandler& RewardsHandler() const = 0;
};

}  // namespace Core::Economy
