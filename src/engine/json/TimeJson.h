#pragma once

#include <cstdint>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace Engine {

// Dates and spans inside records are written as their tick counts, so they come back to the tick.

inline void to_json(Json& json, const DateTime& date) {
    json = date.Ticks();
}

inline void from_json(const Json& json, DateTime& date) {
    date = DateTime::FromTicks(json.get<std::int64_t>());
}

inline void to_json(Json& json, const TimeSpan& span) {
    json = span.Ticks();
}

inline void from_json(const Json& json, TimeSpan& span) {
    span = TimeSpan::FromTicks(json.get<std::int64_t>());
}

}  // namespace Engine
