#pragma once

#include <string>

namespace Utils::Extensions {

// Comparisons and texts of double amounts (coins, capacities, incomes, gate durations in minutes).
class DoubleExtensions {
public:
    static constexpr double kTolerance = 0.01;

    // Strictly closer than the tolerance: 1.0 and 1.009 are equal, 1.0 and 1.01 are not. NaN equals nothing.
    static bool IsEqual(double a, double b);
    static bool IsZero(double a);

    // At most two decimals, half away from zero, no trailing zeros ("0.##").
    static std::string ToRoundedString(double a);

    // "2d" from 1440 minutes on (the day unit is "d" in every language), else "1.5h" from 60 on, else
    // "20m"; Japanese writes 時間 and 分. The figure is the exact quotient in its shortest form, unrounded.
    static std::string FormatMinutes(double minutes, bool japanese);
    // In the player's current language.
    static std::string FormatMinutes(double minutes);
};

}  // namespace Utils::Extensions
