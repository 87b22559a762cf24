/*
 * Compares doubles within a fixed tolerance and turns amounts and minute counts into text; the
 * one-argument FormatMinutes only looks up the language for the two-argument one.
 */
#include "game/utils/DoubleExtensions.h"

#include <cmath>

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/utils/DurationUnits.h"

namespace Utils::Extensions {

bool DoubleExtensions::IsEqual(double a, double b) {
    return std::abs(a - b) < kTolerance;
}

bool DoubleExtensions::IsZero(double a) {
    return std::abs(a) < kTolerance;
}

std::string DoubleExtensions::ToRoundedString(double a) {
    return Engine::InvariantNumber::ToFixed(a, 2, true);
}

std::string DoubleExtensions::FormatMinutes(double minutes, bool japanese) {
    using Engine::InvariantNumber;
    // The larger limit comes first because 1440 also passes the test for 60: 2160 gives "1.5d", 90
    // gives "1.5h". Negative values and NaN fail both tests and are written in minutes.
    if (minutes >= 1440.0) {
        return InvariantNumber::ToString(minutes / 1440.0) + "d";
    }
    if (minutes >= 60.0) {
        return InvariantNumber::ToString(minutes / 60.0) + std::string(DurationUnits::Hour(japanese));
    }
    return InvariantNumber::ToString(minutes) + std::string(DurationUnits::Minute(japanese));
}

std::string DoubleExtensions::FormatMinutes(double minutes) {
    return FormatMinutes(minutes, Core::Game::IsCurrentLanguageJapanese());
}

}  // namespace Utils::Extensions
