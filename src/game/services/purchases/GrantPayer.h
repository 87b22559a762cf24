#pragma once

#include "game/services/purchases/GrantPayout.h"
#include "game/services/purchases/PurchaseGrant.h"

namespace SDK {

// Adds a grant's items to the wallet and the booster inventory, leaving the shown counters as they
// are: the seller's claim animation, or the purchase manager, moves them.
class GrantPayer {
public:
    GrantPayout Pay(const PurchaseGrant& grant);
    // The counters shown raised by what was paid, at once.
    static void ShowAtOnce(const GrantPayout& payout);

private:
    double DollarsIncome();

    bool _cityGapReported = false;
};

}  // namespace SDK
