#pragma once

#include <array>
#include <string_view>

namespace Interface::ConfigurableComponents::Buttons {

// The button types an offer variant may list; each is the key of one button template in the manager.
struct Type {
    static constexpr const char* Cancel = "cancel";
    static constexpr const char* Claim = "claim";
    static constexpr const char* Rewarded = "rewarded";
    static constexpr const char* RewardedMultiplier = "rewarded_multiplier";
    static constexpr const char* Diamonds = "diamonds";
    static constexpr const char* Iap = "iap";

    static constexpr std::array<std::string_view, 6> kAll{Cancel,   Claim, Rewarded, RewardedMultiplier,
                                                          Diamonds, Iap};

    static bool IsKnown(std::string_view type) {
        for (std::string_view known : kAll) {
            if (known == type) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace Interface::ConfigurableComponents::Buttons
