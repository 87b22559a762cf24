/*
 * Replaces the base Claim, whose AddDiamonds call would grant the purchased diamonds twice.
 */
#include "game/offers/rewards/DiamondsIapReward.h"

namespace Interface::ConfigurableComponents::Rewards {

void DiamondsIapReward::Claim() {
    PlayDiamonds();
}

}  // namespace Interface::ConfigurableComponents::Rewards
