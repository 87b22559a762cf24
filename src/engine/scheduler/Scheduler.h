#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/scheduler/Routine.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/scheduler/RoutineTask.h"
#include "engine/scheduler/Segment.h"
#include "engine/scheduler/TimeKind.h"

namespace Engine {

// Runs the game's routines and timed calls, one segment at a time, as the app loop ticks it.
//
// The app loop ticks Segment::Update every frame with that frame's deltas, and Segment::Slow at 10 Hz with
// the scaled and real deltas accumulated since the last Slow tick. Within a tick routines resume in start
// order; a routine started during a tick already ran to its first wait and is not advanced again by it.
// A routine whose owner died is stopped at its segment's next tick without being resumed. Stopping
// (Kill, KillAll, RoutineHandle::Stop) is safe from inside any routine: a stopped routine that is running
// goes on to its next co_await, and its frame is destroyed there without ever resuming. An awaited child
// belongs to its parent's entry (tag, owner, handle); a routine Started from another lives on its own.
// Main thread only.
class Scheduler {
public:
    // An Every whose tick spans more periods makes this many calls and drops the rest of the backlog (its
    // phase is kept), so that a long hitch cannot turn into a burst of calls.
    static constexpr int kMaxEveryCatchUp = 8;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine at once up to its first wait; the handle is not running if it ended without waiting.
    // An empty routine or a dead owner starts nothing.
    RoutineHandle Start(Routine routine, std::string tag = {}, Segment segment = Segment::Update,
                        LifeToken owner = {});
    // Calls fn once, on the first Update tick at which the delay has passed.
    RoutineHandle After(double seconds, std::function<void()> fn, std::string tag = {}, LifeToken owner = {},
                        TimeKind kind = TimeKind::Scaled);
    // Calls fn each time a period of scaled time has passed, the first one period after this call. A period
    // of zero or less calls once per tick.
    RoutineHandle Every(double period, std::function<void()> fn, std::string tag = {}, LifeToken owner = {},
                        Segment segment = Segment::Update);

    // Tags are exact; the empty tag matches nothing, so untagged routines can only be stopped by handle.
    int Kill(std::string_view tag);
    void KillAll();
    int RunningCount() const { return _running; }
    int CountWithTag(std::string_view tag) const;

    void Tick(Segment segment, double scaledDelta, double realDelta);

private:
    friend class RoutineHandle;

    std::shared_ptr<RoutineTask> AddTask(RoutineTask::Kind kind, std::string tag, Segment segment,
                                         LifeToken owner);
    void Resume(RoutineTask& task);
    void Advance(RoutineTask& task, double scaledDelta, double realDelta);
    void AdvancePeriodic(RoutineTask& task, double scaledDelta);
    void Call(RoutineTask& task);
    void Fail(RoutineTask& task, const std::exception_ptr& error);
    void Stop(RoutineTask& task);
    void Release(RoutineTask& task);
    void EndWalk();

    std::array<std::vector<std::shared_ptr<RoutineTask>>, 2> _tasks;
    int _running = 0;
    // Ticks and kills walk the task lists by index; dead tasks are swept out only when no walk is under way.
    int _walks = 0;
    bool _hasDead = false;
    bool _closing = false;
};

}  // namespace Engine
