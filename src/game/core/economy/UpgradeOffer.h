#pragma once

namespace Core::Economy {

// A number of levels and what they cost together.
struct UpgradeOffer {
    int levels = 0;
    double price = 0;

    friend bool operator==(const UpgradeOffer&, const UpgradeOffer&) = default;
};

}  // namespace Core::Economy
