#pragma once

#include "game/offers/rewards/DiamondsReward.h"

namespace Interface::ConfigurableComponents::Rewards {

// The diamond chest sold for real money. The purchase has already granted its diamonds when the product's
// notice reaches the offer, so claiming it only plays the pop-up.
class DiamondsIapReward : public DiamondsReward {
public:
    void Claim() override;
};

}  // namespace Interface::ConfigurableComponents::Rewards
