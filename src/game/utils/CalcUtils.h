#pragma once

#include <string>

namespace Utils {

// The short text of an amount the player reads on counters and prices: "1.2K", "2.5ab", "MAX".
class CalcUtils {
public:
    // Below 1000 (negatives included): the value with at most two decimals when twoPlaces, else one, and no
    // suffix. From 1000 on: the value over the largest power of 1000 not above it, truncated to hundredths
    // and then shown with at most one decimal (half away from zero), plus the power's suffix. The largest
    // finite double and beyond give "MAX"; NaN gives "NaN".
    static std::string FormatNumber(double value, bool twoPlaces);
};

}  // namespace Utils
