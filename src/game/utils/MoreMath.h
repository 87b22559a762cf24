#pragma once

#include <algorithm>

namespace Utils {

// Small arithmetic the game's price curves share.
class MoreMath {
public:
    // t is clamped to [0, 1] first, so a and b bound the result.
    static constexpr double Lerp(double a, double b, double t) {
        return a + (b - a) * std::clamp(t, 0.0, 1.0);
    }
};

}  // namespace Utils
