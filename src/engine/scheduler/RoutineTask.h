#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/scheduler/Routine.h"
#include "engine/scheduler/RoutineWait.h"
#include "engine/scheduler/Segment.h"

namespace Engine {

class Scheduler;

// The scheduler's record of one started routine or timed call, shared with the handles that watch it.
struct RoutineTask {
    enum class Kind : std::uint8_t { Routine, Delayed, Periodic };

    // Tick reads these for every task, so they come first.
    bool alive = true;
    // Set while the task's code is on the stack; its frame must then outlive the call.
    bool resuming = false;
    // Set when a parent starts a child or a child ends: the new current routine goes on at once.
    bool handOver = false;
    Kind kind = Kind::Routine;
    Segment segment = Segment::Update;
    RoutineWait wait;
    LifeToken owner;
    // The innermost routine of the chain of awaited children, the one to resume.
    std::coroutine_handle<> current;

    Routine routine;
    std::function<void()> call;
    double period = 0.0;
    double elapsed = 0.0;
    std::string tag;
    Scheduler* scheduler = nullptr;
};

}  // namespace Engine
