/*
 * Arithmetic and JSON for a pair of totals, coins and amount. Subtract removes a proportional
 * share, so the amount can become fractional. The overloads for both JSON types go through the
 * same Write and Read templates, which keeps their keys alike.
 */
#include "game/gameplay/VegetableSet.h"

#include <algorithm>

#include "game/utils/DoubleExtensions.h"

namespace Gameplay {

bool VegetableSet::IsEmpty() const {
    return Utils::Extensions::DoubleExtensions::IsZero(coins);
}

void VegetableSet::Add(const VegetableSet& set) {
    coins += set.coins;
    amount += set.amount;
}

void VegetableSet::Add(double vegetableCoins) {
    amount += 1.0;
    coins += vegetableCoins;
}

VegetableSet VegetableSet::Subtract(double coinsToSubtract) {
    // An empty set has no share to take.
    const double share = coins != 0.0 ? coinsToSubtract / coins : 0.0;
    // Taking 30 of 120 coins from 8 vegetables is a share of 0.25, so 2 vegetables go and 6 stay
    // with 90 coins. The request is not capped here; GetAvailableCoins gives the capped figure.
    VegetableSet taken{coinsToSubtract, amount * share};
    amount -= taken.amount;
    coins -= coinsToSubtract;
    return taken;
}

double VegetableSet::GetAvailableCoins(double requested) const {
    return std::min(requested, coins);
}

namespace {

template <class Json>
void Write(Json& json, const VegetableSet& set) {
    json = Json{{"coins", set.coins}, {"amount", set.amount}};
}

template <class Json>
void Read(const Json& json, VegetableSet& set) {
    // A missing key reads as 0.
    set.coins = json.value("coins", 0.0);
    set.amount = json.value("amount", 0.0);
}

}  // namespace

void to_json(nlohmann::json& json, const VegetableSet& set) {
    Write(json, set);
}
void from_json(const nlohmann::json& json, VegetableSet& set) {
    Read(json, set);
}
void to_json(nlohmann::ordered_json& json, const VegetableSet& set) {
    Write(json, set);
}
void from_json(const nlohmann::ordered_json& json, VegetableSet& set) {
    Read(json, set);
}

}  // namespace Gameplay
