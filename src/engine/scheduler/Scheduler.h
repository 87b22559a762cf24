#pragma once

#include <array>
#include <cstdint>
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

    // A timed task's place in a deadline heap; entries of stopped or re-filed tasks are dropped when met.
    // The task is counted as held by its entries (RoutineTask::deadlineEntries), so a plain pointer does.
    struct Deadline {
        long double at = 0.0L;
        std::uint32_t stamp = 0;
        RoutineTask* task = nullptr;
    };

    // One segment's routines. Each keeps its own scaled and real clocks (the sums of the deltas its ticks
    // were given), so a timed wait is one deadline and sleeping routines cost nothing per tick; only
    // polled waits (frames, conditions, other routines) and owned tasks (for their owner's death) are
    // looked at every tick.
    struct SegmentTasks {
        // Every task in start order, for kills and counts.
        std::vector<std::shared_ptr<RoutineTask>> all;
        std::vector<RoutineTask*> owned;
        std::vector<RoutineTask*> polled;
        std::array<std::vector<Deadline>, 2> deadlines;
        std::array<long double, 2> clocks{};
        int timedLive = 0;
        // The owner-end count at the start of the last tick that looked at every owned task; while the
        // count still reads the same, no owned task can have a dead owner.
        std::uint64_t ownerEndsSeen = 0;
        bool ticking = false;
        std::vector<RoutineTask*> batch;
        std::vector<RoutineTask*> merged;
    };

    std::shared_ptr<RoutineTask> AddTask(RoutineTask::Kind kind, std::string tag, Segment segment,
                                         LifeToken owner);
    void Resume(RoutineTask& task);
    void Advance(RoutineTask& task, double scaledDelta, double realDelta);
    void AdvancePeriodic(RoutineTask& task);
    void Call(RoutineTask& task);
    void Fail(RoutineTask& task, const std::exception_ptr& error);
    void Stop(RoutineTask& task);
    void Release(RoutineTask& task);
    void EndWalk();
    // Files a live task by what it waits for now: a deadline, the polled list, or (when it ended) nowhere.
    void File(RoutineTask& task);
    void FileAt(RoutineTask& task, TimeKind clock, long double at);
    void Unfile(RoutineTask& task);
    void CollectDue(SegmentTasks& tasks, std::vector<RoutineTask*>& batch);
    void RunBatch(SegmentTasks& tasks, const std::vector<RoutineTask*>& batch, double scaledDelta,
                  double realDelta);
    // False when the task's code is on the stack, so that its owner could not be looked at.
    bool RunOne(RoutineTask& task, bool due, bool checkOwner, double scaledDelta, double realDelta);
    // Advances a live, due task that is not running, and queues it for the next tick's poll if it asks to.
    void RunDue(RoutineTask& task, double scaledDelta, double realDelta);
    void DropDeadline(RoutineTask& task);
    void CompactDeadlines(SegmentTasks& tasks);

    std::array<SegmentTasks, 2> _tasks;
    // Told by the lifetimes of every owner a task was started with, so a tick learns in one read whether an
    // owner died since it last looked.
    std::shared_ptr<LifeEndCount> _ownerEnds = std::make_shared<LifeEndCount>();
    std::uint64_t _nextOrder = 1;
    int _running = 0;
    // Ticks and kills walk the task lists by index; dead tasks are swept out only when no walk is under way.
    int _walks = 0;
    // Dead tasks the lists may still hold (counted once when they stop, once more when their last deadline
    // entry goes): the sweep waits until enough have gathered.
    std::uint32_t _sweepable = 0;
    bool _closing = false;
};

}  // namespace Engine
