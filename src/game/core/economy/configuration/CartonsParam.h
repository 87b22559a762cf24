#pragma once

namespace Core::Economy::Configuration {

// A bracket of the carton capacity curve, which has no price of its own.
struct CartonsParam {
    float growthRate = 0;
    float multiplier = 0;

    friend bool operator==(const CartonsParam&, const CartonsParam&) = default;
};

}  // namespace Core::Economy::Configuration
