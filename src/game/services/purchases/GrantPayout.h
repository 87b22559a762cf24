#pragma once

namespace SDK {

// What one grant added to each currency, so the counters can follow when no seller flies it in.
struct GrantPayout {
    double diamonds = 0.0;
    double coins = 0.0;
    double dollars = 0.0;
};

}  // namespace SDK
