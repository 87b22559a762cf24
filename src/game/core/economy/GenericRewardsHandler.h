#pragma once

#include <vector>

#include "game/core/economy/IRewardsHandler.h"

namespace Core::Economy {

class UpgradableElementMath;

// Milestone rewards over a list of levels, read against an element's current level.
class GenericRewardsHandler : public IRewardsHandler {
public:
    // The first level of the sequence is where the element starts, so it is no milestone.
    GenericRewardsHandler(const UpgradableElementMath& upgradableElement, const std::vector<int>& levels);

    int NextRewardLevel() const override;
    // The last milestone at or below the current level, 0 when none.
    int PreviousRewardLevel() const;
    float NextRewardProgress() const override;
    bool HasAnyRewardsLeft() const override { return NextRewardLevel() > 0; }
    // Shops too read the prestige of the current farm location.
    double AmountOfDiamonds() const override;
    double GetReward(int targetLevel) const override;

    const std::vector<int>& RewardLevels() const { return _rewardLevels; }

private:
    const UpgradableElementMath& _upgradableElement;
    std::vector<int> _rewardLevels;
};

}  // namespace Core::Economy
