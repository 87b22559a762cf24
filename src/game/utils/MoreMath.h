#pragma once

#include <algorithm>
#include <concepts>
#include <limits>

namespace Utils {

// Small arithmetic the game's price curves share.
class MoreMath {
public:
    // t is clamped to [0, 1] first, so a and b bound the result.
    static constexpr double Lerp(double a, double b, double t) {
        return a + (b - a) * std::clamp(t, 0.0, 1.0);
    }

    // Counters read from the save may sit at their type's edge: one more stays there instead of wrapping.
    template <std::signed_integral T>
    static constexpr T AddSaturating(T value, T step) {
        if (step > 0 && value > std::numeric_limits<T>::max() - step) {
            return std::numeric_limits<T>::max();
        }
        if (step < 0 && value < std::numeric_limits<T>::min() - step) {
            return std::numeric_limits<T>::min();
        }
        return static_cast<T>(value + step);
    }
};

}  // namespace Utils
