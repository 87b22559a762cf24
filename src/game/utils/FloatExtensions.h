#pragma once

#include <string>

namespace Utils::Extensions {

// Texts of float amounts: booster durations in minutes.
class FloatExtensions {
public:
    // As DoubleExtensions::FormatMinutes, in float arithmetic and float's shortest form (100 minutes read
    // "1.6666666h").
    static std::string FormatMinutes(float minutes, bool japanese);
    // In the player's current language.
    static std::string FormatMinutes(float minutes);
};

}  // namespace Utils::Extensions
