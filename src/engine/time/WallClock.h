#pragma once

#include "engine/time/DateTime.h"

namespace Engine {

// A source of the device's local wall-clock time.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
};

}  // namespace Engine
