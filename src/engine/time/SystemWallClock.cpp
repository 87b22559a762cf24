#include "engine/time/SystemWallClock.h"

#include <ctime>

namespace Engine {

DateTime SystemWallClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    if (localtime_r(&now.tv_sec, &local) == nullptr) {
        return DateTime::Min();
    }
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const DateTime whole(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         second);
    return whole.AddTicks(now.tv_nsec / 100);
}

}  // namespace Engine
