#pragma once

#include "game/offers/rewards/Details.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents::Windows {

// The plane offer's window: a coin lump or a booster, for free, a video or diamonds.
class PassiveOfferWindow : public Rewards::RewardComponent {
public:
    static constexpr const char* kDefaultVariant = "coins_multiplicable";

    Collection<Rewards::Details> FetchData() override;
    void ParseSettings(const Variant<Rewards::Details>& variant) override;
};

}  // namespace Interface::ConfigurableComponents::Windows
