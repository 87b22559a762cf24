#pragma once

namespace Core::Economy::Configuration {

// A purchase payable in either currency.
struct PriceParameters {
    double diamonds = 0;
    double coins = 0;

    friend bool operator==(const PriceParameters&, const PriceParameters&) = default;
};

}  // namespace Core::Economy::Configuration
