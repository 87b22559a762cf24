#pragma once

#include <atomic>
#include <cstdint>

#include "engine/time/WallClock.h"

namespace Engine {

// A wall clock that only moves when told to, for tests and the headless back end.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime start) : _ticks(start.Ticks()) {}

    DateTime Now() const override { return DateTime::FromTicks(_ticks.load()); }
    void Set(DateTime now) { _ticks = now.Ticks(); }
    void Advance(TimeSpan span) { _ticks = (Now() + span).Ticks(); }

private:
    std::atomic<std::int64_t> _ticks;
};

}  // namespace Engine
