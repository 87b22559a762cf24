/*
 * Answers from the shared task and stops it through its scheduler; an empty handle counts as not
 * running.
 */
#include "engine/scheduler/RoutineHandle.h"

#include "engine/scheduler/RoutineTask.h"
#include "engine/scheduler/Scheduler.h"

namespace Engine {

bool RoutineHandle::IsRunning() const {
    return _task && _task->alive;
}

void RoutineHandle::Stop() {
    if (IsRunning()) {
        _task->scheduler->Stop(*_task);
    }
}

}  // namespace Engine
