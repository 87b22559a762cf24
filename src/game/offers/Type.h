#pragma once

#include <array>
#include <string_view>

namespace Interface::ConfigurableComponents {

// The component types an offer variant may name; each picks the preset it merges over and its reward.
struct Type {
    static constexpr const char* Coins = "coins";
    static constexpr const char* CoinsMultiplicable = "coins_multiplicable";
    static constexpr const char* Diamonds = "diamonds";
    static constexpr const char* DiamondsIap = "diamonds_iap";
    static constexpr const char* Gift = "gift";
    static constexpr const char* Booster = "booster";
    static constexpr const char* PassiveIncome = "coins_multiplicable_passive_income";

    static constexpr std::array<std::string_view, 7> kAll{
        Coins, CoinsMultiplicable, Diamonds, DiamondsIap, Gift, Booster, PassiveIncome};

    static bool IsSupported(std::string_view type) {
        for (std::string_view known : kAll) {
            if (known == type) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace Interface::ConfigurableComponents
