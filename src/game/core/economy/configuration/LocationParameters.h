#pragma once

namespace Core::Economy::Configuration {

// One prestige step of a location: its income multiplier and the price of reaching it.
struct LocationParameters {
    float prestigeMultiplier = 0;
    double purchasePrice = 0;

    friend bool operator==(const LocationParameters&, const LocationParameters&) = default;
};

}  // namespace Core::Economy::Configuration
