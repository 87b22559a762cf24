#pragma once

#include "game/offers/rewards/Details.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents::Modules {

// The module below an offer view's window: a second, smaller offer, or the gift box's progress.
class RewardModule : public Rewards::RewardComponent {
public:
    static constexpr const char* kDefaultVariant = "coins";

    Collection<Rewards::Details> FetchData() override;
    // A gift module offers nothing to take, so it is done as soon as it loads.
    void ParseSettings(const Variant<Rewards::Details>& variant) override;
};

}  // namespace Interface::ConfigurableComponents::Modules
