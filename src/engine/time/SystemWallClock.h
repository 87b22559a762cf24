#pragma once

#include "engine/time/WallClock.h"

namespace Engine {

// The device's real clock as local wall time, the way a player reads it on the phone.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
};

}  // namespace Engine
