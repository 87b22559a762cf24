#include "engine/time/TimeSpan.h"

#include <cmath>

namespace Engine::TimeDetail {

std::int64_t RoundToMilliseconds(double value, double millisPerUnit, std::int64_t limit) {
    if (std::isnan(value)) {
        return 0;
    }
    const double millis = value * millisPerUnit + (value >= 0.0 ? 0.5 : -0.5);
    if (millis >= static_cast<double>(limit)) {
        return limit;
    }
    if (millis <= -static_cast<double>(limit)) {
        return -limit;
    }
    return static_cast<std::int64_t>(millis);
}

}  // namespace Engine::TimeDetail
