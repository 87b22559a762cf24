#pragma once

#include <limits>
#include <string>

#include "engine/text/InvariantNumber.h"

namespace SDK {

// Where a numeric remote value can be used: the game divides by it, waits on it, sizes tables by it or pays
// it out. A fetched or remembered value outside it is refused like an ill-typed one.
struct RemoteRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExcluded = false;

    static constexpr RemoteRange Any() { return {}; }
    // Durations, speeds, multipliers and divisors.
    static constexpr RemoteRange Positive() { return {0.0, std::numeric_limits<double>::infinity(), true}; }
    // Prices, rewards, counts and waits.
    static constexpr RemoteRange NonNegative() { return AtLeast(0.0); }
    static constexpr RemoteRange AtLeast(double low) {
        return {low, std::numeric_limits<double>::infinity()};
    }
    static constexpr RemoteRange Between(double low, double high) { return {low, high}; }

    bool Contains(double value) const { return (minExcluded ? value > min : value >= min) && value <= max; }

    std::string Describe() const {
        std::string text = minExcluded ? "> " : ">= ";
        text += Engine::InvariantNumber::ToString(min);
        if (max != std::numeric_limits<double>::infinity()) {
            text += " and <= ";
            text += Engine::InvariantNumber::ToString(max);
        }
        return text;
    }
};

}  // namespace SDK
