#pragma once

#include <nlohmann/json.hpp>

namespace Gameplay {

// The older crate record: the coins of the harvest and how many vegetables they came from.
struct VegetableSet {
    double coins = 0.0;
    double amount = 0.0;

    bool IsEmpty() const;
    void Add(const VegetableSet& set);
    // One harvested vegetable worth vegetableCoins.
    void Add(double vegetableCoins);
    // Takes coinsToSubtract and the same share of the vegetables; returns what was taken.
    VegetableSet Subtract(double coinsToSubtract);
    double GetAvailableCoins(double requested) const;

    friend bool operator==(const VegetableSet&, const VegetableSet&) = default;
};

void to_json(nlohmann::json& json, const VegetableSet& set);
void from_json(const nlohmann::json& json, VegetableSet& set);
void to_json(nlohmann::ordered_json& json, const VegetableSet& set);
void from_json(const nlohmann::ordered_json& json, VegetableSet& set);

}  // namespace Gameplay
