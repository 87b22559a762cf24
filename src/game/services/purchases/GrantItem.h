#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace SDK {

// One thing a purchase gives, with its amounts fixed as the player saw them when buying: diamonds, a
// booster into the inventory, or coins or dollars (a fixed amount, or hours of best income worked out
// when granted).
struct GrantItem {
    enum class Kind : std::uint8_t { Diamonds, Booster, Coins, Dollars };

    Kind kind = Kind::Diamonds;
    // Diamonds, or a fixed amount of coins or dollars.
    double amount = 0.0;
    float multiplier = 0.0f;
    float minutes = 0.0f;
    int count = 0;
    // Hours of best income, for coins or dollars without a fixed amount.
    int hours = 0;

    static GrantItem Diamonds(double amount) { return {Kind::Diamonds, amount, 0.0f, 0.0f, 0, 0}; }
    static GrantItem Booster(float multiplier, float minutes, int count) {
        return {Kind::Booster, 0.0, multiplier, minutes, count, 0};
    }
    static GrantItem CoinsForHours(int hours) { return {Kind::Coins, 0.0, 0.0f, 0.0f, 0, hours}; }
    static GrantItem DollarsForHours(int hours) { return {Kind::Dollars, 0.0, 0.0f, 0.0f, 0, hours}; }

    bool operator==(const GrantItem&) const = default;

    Engine::Json ToJson() const;
    // Null, with the reason in error, for an object that is not an item.
    static std::optional<GrantItem> FromJson(const Engine::Json& json, std::string* error = nullptr);
};

}  // namespace SDK
