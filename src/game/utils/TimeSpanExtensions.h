#pragma once

#include <string>

#include "engine/time/TimeSpan.h"

namespace Utils::Extensions {

// The duration texts of timers and time-left labels, with the player's language's units.
class TimeSpanExtensions {
public:
    // compact: "2d" from one day on, else "2h 5m" from one hour on, else "45s" under a minute, else
    // "5m 3s". Full: "1h 0m 9s", where the hours figure counts whole days too ("25h 0m 0s"). Japanese
    // uses 日, 時間, 分 and 秒. A negative span reads as zero: a timer past its end shows "0s".
    static std::string ToGameFormat(Engine::TimeSpan span, bool compact, bool japanese);
    // In the player's current language.
    static std::string ToGameFormat(Engine::TimeSpan span, bool compact);
};

}  // namespace Utils::Extensions
