/*
 * Declares a reward component that supplies its own collection of variants and adds its own step
 * to the base class's handling of the one that is chosen.
 */
#pragma once

#include "game/offers/rewards/Details.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents::Windows {

// The coins-plane window: coins a video multiplies.
class CoinsPlaneWindow : public Rewards::RewardComponent {
public:
    static constexpr const char* kDefaultVariant = "coins_multiplicable";

    Collection<Rewards::Details> FetchData() override;
    void ParseSettings(const Variant<Rewards::Details>& variant) override;
};

}  // namespace Interface::ConfigurableComponents::Windows
