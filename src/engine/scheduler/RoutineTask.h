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
    // Where the scheduler looks for the task: asked every tick, filed by deadline, or in neither.
    enum class Filing : std::uint8_t { None, Polled, Timed };

    // Tick reads these for every task, so they come first.
    bool alive = true;
    // Set while the task's code is on the stack; its frame must then outlive the call.
    bool resuming = false;
    // Set when a parent starts a child or a child ends: the new current routine goes on at once.
    bool handOver = false;
    Kind kind = Kind::Routine;
    Segment segment = Segment::Update;
    Filing filing = Filing::None;
    // In its segment's polled list already.
    bool queuedPoll = false;
    // Start order: tasks due in one tick run in it.
    std::uint64_t order = 0;
    // Bumped at each filing, so deadline entries left over from an earlier wait are known stale.
    std::uint32_t stamp = 0;
    // The deadline entries that point at the task, stale ones included: the scheduler keeps the task
    // until they are gone.
    std::uint32_t deadlineEntries = 0;
    RoutineWait wait;
    LifeToken owner;
    // The innermost routine of the chain of awaited children, the one to resume.
    std::coroutine_handle<> current;

    Routine routine;
    std::function<void()> call;
    double period = 0.0;
    // A periodic call's phase: the segment's clock at which its current period began.
    long double phaseStart = 0.0L;
    std::string tag;
    Scheduler* scheduler = nullptr;
};

}  // namespace Engine
