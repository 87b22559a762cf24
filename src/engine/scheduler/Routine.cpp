/*
 * Switches a task between parent and child by setting its current routine and handOver, which
 * keeps the loop in Scheduler::Resume going.
 */
#include "engine/scheduler/Routine.h"

#include "engine/scheduler/RoutineTask.h"

namespace Engine {

void Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    auto& promise = finished.promise();
    // A root routine has no parent, so handOver stays false and that loop ends.
    if (promise.parent) {
        promise.task->current = promise.parent;
        promise.task->handOver = true;
    }
}

void Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& child = _child.promise();
    child.task = parent.promise().task;
    child.parent = parent;
    child.task->current = _child;
    child.task->handOver = true;
}

}  // namespace Engine
