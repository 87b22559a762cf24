#pragma once

#include "game/offers/rewards/Details.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents::Windows {

// The rank-up window: the rank reached and its reward.
class RankUpWindow : public Rewards::RewardComponent {
public:
    static constexpr const char* kDefaultVariant = "coins";

    Collection<Rewards::Details> FetchData() override;
    void ParseSettings(const Variant<Rewards::Details>& variant) override;
};

}  // namespace Interface::ConfigurableComponents::Windows
