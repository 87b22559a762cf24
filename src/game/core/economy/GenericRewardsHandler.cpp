/*
 * Works out milestone progress and diamond rewards from a fixed list of levels. The element's
 * level is read afresh on each query, so nothing here needs updating after an upgrade. The
 * searches rely on the list being in ascending order.
 */
#include "game/core/economy/GenericRewardsHandler.h"

#include <algorithm>

#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/UpgradableElementMath.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Economy {

// Only a reference to the element is kept, so it must outlive the handler. Levels 1, 10 and 25
// leave the milestones 10 and 25; the empty check keeps begin() + 1 from stepping past the end.
GenericRewardsHandler::GenericRewardsHandler(const UpgradableElementMath& upgradableElement,
                                             const std::vector<int>& levels)
    : _upgradableElement(upgradableElement) {
    if (!levels.empty()) {
        _rewardLevels.assign(levels.begin() + 1, levels.end());
    }
}

int GenericRewardsHandler::NextRewardLevel() const {
    const int level = _upgradableElement.Level();
    for (int milestone : _rewardLevels) {
        if (milestone > level) {
            return milestone;
        }
    }
    return 0;
}

int GenericRewardsHandler::PreviousRewardLevel() const {
    const int level = _upgradableElement.Level();
    int previous = 0;
    for (int milestone : _rewardLevels) {
        if (milestone <= level) {
            previous = milestone;
        }
    }
    return previous;
}

float GenericRewardsHandler::NextRewardProgress() const {
    const int level = _upgradableElement.Level();
    const int previous = PreviousRewardLevel();
    const int span = NextRewardLevel() - previous;
    // Only an element without milestones has no span at all.
    if (span == 0) {
        return 0.0f;
    }
    // With milestones 10 and 25, level 16 is 6 of 15 levels along, or 0.4.
    return static_cast<float>(level - previous) / static_cast<float>(span);
}

// After the first prestige the configured reward gives way to a flat 1.
double GenericRewardsHandler::AmountOfDiamonds() const {
    if (Modules::SaveModule::CurrentLocationPrestige() > 0) {
        return 1.0;
    }
    return static_cast<double>(SDK::RemoteConfig::UpgradesDiamondReward.Value());
}

double GenericRewardsHandler::GetReward(int targetLevel) const {
    const int level = _upgradableElement.Level();
    // The current level is excluded and the target included. With milestones 10 and 25 and 5
    // diamonds each, going from 8 to 25 crosses both and pays 10; going from 10 to 12 crosses none
    // and still pays 5.
    const auto crossed = std::count_if(_rewardLevels.begin(), _rewardLevels.end(), [&](int milestone) {
        return level < milestone && milestone <= targetLevel;
    });
    const double amount = AmountOfDiamonds();
    return std::max(amount, amount * static_cast<double>(crossed));
}

}  // namespace Core::Economy
