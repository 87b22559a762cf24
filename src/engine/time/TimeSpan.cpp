/*
 * Converts a floating-point amount of some unit into whole ticks for the TimeSpan factories.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>

namespace Engine::TimeDetail {

std::int64_t RoundToTicks(double value, double ticksPerUnit, std::int64_t limit) {
    if (std::isnan(value)) {
        return 0;
    }
    const double ticks = std::round(value * ticksPerUnit);
    // INT64_MAX becomes 2^63 as a double, which the cast could not hold, hence >= here.
    if (ticks >= static_cast<double>(limit)) {
        return limit;
    }
    if (ticks <= -static_cast<double>(limit)) {
        return -limit;
    }
    return static_cast<std::int64_t>(ticks);
}

}  // namespace Engine::TimeDetail
