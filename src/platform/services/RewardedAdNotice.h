#pragma once

#include <cstdint>

namespace Platform {

// What the ad network tells about the rewarded video on screen, in the order it happens to say it.
enum class RewardedAdNotice : std::uint8_t {
    Opened,
    Started,
    // The video played to its end.
    Ended,
    Rewarded,
    ShowFailed,
    Closed,
    Clicked,
    AvailabilityChanged,
};

}  // namespace Platform
