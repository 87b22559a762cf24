#pragma once

#include "game/offers/rewards/Details.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents::Windows {

// The offline-earnings window: the earnings and the multiplier a video earns.
class PassiveIncomeWindow : public Rewards::RewardComponent {
public:
    static constexpr const char* kDefaultVariant = "coins_multiplicable_passive_income";

    Collection<Rewards::Details> FetchData() override;
    void ParseSettings(const Variant<Rewards::Details>& variant) override;
};

}  // namespace Interface::ConfigurableComponents::Windows
