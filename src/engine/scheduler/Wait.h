#pragma once

#include <functional>
#include <utility>

#include "engine/scheduler/RoutineWait.h"
#include "engine/scheduler/TimeKind.h"

// What a routine can co_await besides another Routine or a RoutineHandle. Every wait resumes on a tick of
// the routine's own segment, never during the co_await itself.
namespace Engine::Wait {

// Counts the deltas handed to the segment's ticks; zero or less resumes on the next tick.
inline RoutineWait Seconds(double seconds, TimeKind kind = TimeKind::Scaled) {
    return RoutineWait::ForSeconds(seconds, kind);
}
inline RoutineWait RealSeconds(double seconds) {
    return RoutineWait::ForSeconds(seconds, TimeKind::Real);
}
inline RoutineWait NextFrame() {
    return RoutineWait();
}
// The condition is first asked on the next tick, then once per tick until it holds.
inline RoutineWait Until(std::function<bool()> condition) {
    return RoutineWait::ForCondition(std::move(condition), true);
}
inline RoutineWait While(std::function<bool()> condition) {
    return RoutineWait::ForCondition(std::move(condition), false);
}

}  // namespace Engine::Wait
