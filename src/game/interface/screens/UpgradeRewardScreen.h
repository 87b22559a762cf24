#pragma once

#include <type_traits>

#include "game/core/economy/IHasRewardsForUpgrades.h"
#include "game/core/economy/UpgradableElementMath.h"
#include "game/interface/screens/UpgradeRewardScreenBase.h"

namespace Interface::Screens {

// An upgrade screen over one kind of element math that pays milestone diamonds.
template <class T>
class UpgradeRewardScreen : public UpgradeRewardScreenBase {
    static_assert(std::is_base_of_v<Core::Economy::UpgradableElementMath, T>);
    static_assert(std::is_base_of_v<Core::Economy::IHasRewardsForUpgrades, T>);

public:
    // The math of the element shown; null while none is chosen.
    virtual T* MathParams() const = 0;

    Core::Economy::UpgradableElementMath* ElementMath() const final { return MathParams(); }
    const Core::Economy::IRewardsHandler* Rewards() const final {
        const T* math = MathParams();
        return math != nullptr ? &math->RewardsHandler() : nullptr;
    }
};

}  // namespace Interface::Screens
