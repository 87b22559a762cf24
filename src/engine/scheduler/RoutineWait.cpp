/*
 * Moves the wait into the task, where Scheduler::Resume files it after the coroutine suspends.
 */
#include "engine/scheduler/RoutineWait.h"

#include "engine/scheduler/RoutineTask.h"

namespace Engine {

void RoutineWait::await_suspend(std::coroutine_handle<Routine::promise_type> waiting) {
    waiting.promise().task->wait = std::move(*this);
}

// No target counts as ended, so awaiting an empty handle goes straight on.
bool RoutineWait::TargetEnded() const {
    return !_target || !_target->alive;
}

}  // namespace Engine
