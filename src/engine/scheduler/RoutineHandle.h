#pragma once

#include <memory>
#include <utility>

#include "engine/scheduler/RoutineWait.h"

namespace Engine {

struct RoutineTask;

// A copyable view of one started routine or timed call: ask whether it still runs, stop it, or await its end.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    // Same rules as Scheduler::Kill: safe from inside the routine itself.
    void Stop();

    // Awaiting resumes on the first tick after the routine ended, or goes straight on if it already has.
    RoutineWait operator co_await() const { return RoutineWait::ForRoutine(_task); }

private:
    friend class Scheduler;

    explicit RoutineHandle(std::shared_ptr<RoutineTask> task) : _task(std::move(task)) {}

    std::shared_ptr<RoutineTask> _task;
};

}  // namespace Engine
