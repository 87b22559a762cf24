#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr std::size_t Index(Segment segment) {
    return static_cast<std::size_t>(segment);
}

constexpr std::size_t ClockIndex(TimeKind kind) {
    return kind == TimeKind::Real ? 1 : 0;
}

// Entries of stopped or re-filed tasks a deadline heap may carry beyond twice its live ones before a sweep.
constexpr std::size_t kStaleDeadlineSlack = 64;

// Dead tasks (stopped, or freed by their last deadline entry) that wait for the next sweep.
constexpr std::uint32_t kSweepBatch = 16;

// Orders the deadline heaps earliest first.
constexpr auto kLater = [](const auto& a, const auto& b) { return a.at > b.at; };

// A broken delta must not stop a segment's clock for good.
double Finite(double delta) {
    return std::isfinite(delta) ? delta : 0.0;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

Scheduler::~Scheduler() {
    _closing = true;
    KillAll();
}

RoutineHandle Scheduler::Start(Routine routine, std::string tag, Segment segment, LifeToken owner) {
    if (!routine._frame || _closing || owner.IsDead()) {
        return {};
    }
    auto task = AddTask(RoutineTask::Kind::Routine, std::move(tag), segment, std::move(owner));
    routine._frame.promise().task = task.get();
    task->current = routine._frame;
    task->routine = std::move(routine);
    Resume(*task);
    return RoutineHandle(std::move(task));
}

RoutineHandle Scheduler::After(double seconds, std::function<void()> fn, std::string tag, LifeToken owner,
                               TimeKind kind) {
    if (!fn || _closing || owner.IsDead()) {
        return {};
    }
    auto task = AddTask(RoutineTask::Kind::Delayed, std::move(tag), Segment::Update, std::move(owner));
    task->wait = RoutineWait::ForSeconds(seconds, kind);
    task->call = std::move(fn);
    File(*task);
    return RoutineHandle(std::move(task));
}

RoutineHandle Scheduler::Every(double period, std::function<void()> fn, std::string tag, LifeToken owner,
                               Segment segment) {
    if (!fn || _closing || owner.IsDead()) {
        return {};
    }
    auto task = AddTask(RoutineTask::Kind::Periodic, std::move(tag), segment, std::move(owner));
    task->period = period > 0.0 ? period : 0.0;
    task->phaseStart = _tasks[Index(segment)].clocks[ClockIndex(TimeKind::Scaled)];
    task->call = std::move(fn);
    File(*task);
    return RoutineHandle(std::move(task));
}

int Scheduler::Kill(std::string_view tag) {
    if (tag.empty()) {
        return 0;
    }
    int killed = 0;
    ++_walks;
    for (auto& tasks : _tasks) {
        // Routines started by a dying frame's destructors are new, so the walk stops at today's end.
        const std::size_t count = tasks.all.size();
        for (std::size_t i = 0; i < count; ++i) {
            RoutineTask& task = *tasks.all[i];
            if (task.alive && task.tag == tag) {
                Stop(task);
                ++killed;
            }
        }
    }
    EndWalk();
    return killed;
}

void Scheduler::KillAll() {
    ++_walks;
    for (auto& tasks : _tasks) {
        const std::size_t count = tasks.all.size();
        for (std::size_t i = 0; i < count; ++i) {
            Stop(*tasks.all[i]);
        }
    }
    EndWalk();
}

int Scheduler::CountWithTag(std::string_view tag) const {
    if (tag.empty()) {
        return 0;
    }
    int count = 0;
    for (const auto& tasks : _tasks) {
        for (const auto& task : tasks.all) {
            if (task->alive && task->tag == tag) {
                ++count;
            }
        }
    }
    return count;
}

void Scheduler::Tick(Segment segment, double scaledDelta, double realDelta) {
    SegmentTasks& tasks = _tasks[Index(segment)];
    scaledDelta = Finite(scaledDelta);
    realDelta = Finite(realDelta);
    tasks.clocks[ClockIndex(TimeKind::Scaled)] += scaledDelta;
    tasks.clocks[ClockIndex(TimeKind::Real)] += realDelta;
    ++_walks;
    // A tick from inside a routine of the same segment gets its own batch.
    std::vector<RoutineTask*> nested;
    const bool outer = !tasks.ticking;
    std::vector<RoutineTask*>& batch = outer ? tasks.batch : nested;
    tasks.ticking = true;
    CollectDue(tasks, batch);
    RunBatch(tasks, batch, scaledDelta, realDelta);
    if (outer) {
        tasks.ticking = false;
        batch.clear();
    }
    EndWalk();
}

void Scheduler::CollectDue(SegmentTasks& tasks, std::vector<RoutineTask*>& batch) {
    // The polled list is in start order already: tasks are queued again in the order they ran, and tasks
    // new to it started later than all of them, or are woken ones merged in below.
    batch.clear();
    batch.swap(tasks.polled);
    std::erase_if(batch, [](RoutineTask* task) {
        task->queuedPoll = false;
        return !task->alive || task->filing != RoutineTask::Filing::Polled;
    });
    const auto polled = static_cast<std::ptrdiff_t>(batch.size());
    for (std::size_t clock = 0; clock < tasks.deadlines.size(); ++clock) {
        auto& heap = tasks.deadlines[clock];
        const long double now = tasks.clocks[clock];
        while (!heap.empty() && heap.front().at - RoutineWait::kTimeSlack <= now) {
            std::pop_heap(heap.begin(), heap.end(), kLater);
            const Deadline entry = heap.back();
            heap.pop_back();
            RoutineTask& task = *entry.task;
            DropDeadline(task);
            if (!task.alive || task.stamp != entry.stamp || task.filing != RoutineTask::Filing::Timed) {
                continue;
            }
            task.filing = RoutineTask::Filing::None;
            --tasks.timedLive;
            // The task stays in the start-order list until the sweep, which waits for this walk.
            batch.push_back(&task);
        }
    }
    const auto byOrder = [](const RoutineTask* a, const RoutineTask* b) { return a->order < b->order; };
    const auto woken = batch.begin() + polled;
    if (!std::is_sorted(batch.begin(), woken, byOrder)) {
        std::sort(batch.begin(), woken, byOrder);
    }
    if (woken == batch.end()) {
        return;
    }
    std::sort(woken, batch.end(), byOrder);
    if (polled > 0 && byOrder(*woken, *(woken - 1))) {
        // Merged through the segment's own scratch list, which keeps its room from tick to tick.
        tasks.merged.clear();
        std::merge(batch.begin(), woken, woken, batch.end(), std::back_inserter(tasks.merged), byOrder);
        batch.assign(tasks.merged.begin(), tasks.merged.end());
    }
}

void Scheduler::RunBatch(SegmentTasks& tasks, const std::vector<RoutineTask*>& batch, double scaledDelta,
                         double realDelta) {
    // Due tasks and owned ones (looked at for their owner's death) merge in start order. Tasks started
    // from here on are past these counts and wait for the next tick.
    const std::size_t owned = tasks.owned.size();
    const std::uint64_t ends = _ownerEnds->Ends();
    std::size_t i = 0;
    std::size_t j = 0;
    const bool full = ends != tasks.ownerEndsSeen;
    if (!full) {
        // No owner ended since every owned task was looked at: only the due ones need running, until one
        // of them ends an owner. The owned tasks after it are then looked at in this tick, as they would be
        // in a full walk; the ones before it wait for the next tick's full walk.
        const LifeEndCount& ownerEnds = *_ownerEnds;
        while (i < batch.size()) {
            RoutineTask& task = *batch[i++];
            // RunOne's checks for a due task whose owner need not be looked at.
            if (task.alive && !task.resuming) {
                RunDue(task, scaledDelta, realDelta);
            }
            if (ownerEnds.Ends() != ends) {
                break;
            }
        }
        if (ownerEnds.Ends() == ends) {
            return;
        }
        const auto first = tasks.owned.begin();
        const auto before = [](std::uint64_t order, const RoutineTask* task) { return order < task->order; };
        const auto next =
            std::upper_bound(first, first + static_cast<std::ptrdiff_t>(owned), batch[i - 1]->order, before);
        j = static_cast<std::size_t>(next - first);
    }
    bool lookedAtAll = true;
    while (i < batch.size() || j < owned) {
        if (j >= owned || (i < batch.size() && batch[i]->order <= tasks.owned[j]->order)) {
            RoutineTask* task = batch[i++];
            if (j < owned && tasks.owned[j] == task) {
                ++j;
            }
            lookedAtAll &= RunOne(*task, true, true, scaledDelta, realDelta);
        } else {
            lookedAtAll &= RunOne(*tasks.owned[j++], false, true, scaledDelta, realDelta);
        }
    }
    if (full && lookedAtAll) {
        tasks.ownerEndsSeen = ends;
    }
}

bool Scheduler::RunOne(RoutineTask& task, bool due, bool checkOwner, double scaledDelta, double realDelta) {
    if (!task.alive) {
        return true;
    }
    if (task.resuming) {
        return false;
    }
    if (checkOwner && task.owner.IsDead()) {
        Stop(task);
        return true;
    }
    if (due) {
        RunDue(task, scaledDelta, realDelta);
    }
    return true;
}

void Scheduler::RunDue(RoutineTask& task, double scaledDelta, double realDelta) {
    try {
        Advance(task, scaledDelta, realDelta);
    } catch (...) {
        task.resuming = false;
        Fail(task, std::current_exception());
    }
    if (task.alive && task.filing == RoutineTask::Filing::Polled && !task.queuedPoll) {
        task.queuedPoll = true;
        _tasks[Index(task.segment)].polled.push_back(&task);
    }
}

std::shared_ptr<RoutineTask> Scheduler::AddTask(RoutineTask::Kind kind, std::string tag, Segment segment,
                                                LifeToken owner) {
    auto task = std::make_shared<RoutineTask>();
    task->kind = kind;
    task->segment = segment;
    task->owner = std::move(owner);
    task->tag = std::move(tag);
    task->scheduler = this;
    task->order = _nextOrder++;
    SegmentTasks& tasks = _tasks[Index(segment)];
    tasks.all.push_back(task);
    if (task->owner.IsBound()) {
        tasks.owned.push_back(task.get());
        task->owner.ReportEndTo(_ownerEnds);
    }
    ++_running;
    return task;
}

void Scheduler::Resume(RoutineTask& task) {
    task.resuming = true;
    do {
        task.handOver = false;
        task.current.resume();
    } while (task.handOver && task.alive);
    task.resuming = false;
    const Routine::Handle root = task.routine._frame;
    if (root.done()) {
        if (auto error = root.promise().error) {
            Fail(task, error);
            return;
        }
        Stop(task);
    } else if (!task.alive) {
        Release(task);
    } else {
        File(task);
    }
}

void Scheduler::Advance(RoutineTask& task, double scaledDelta, double realDelta) {
    switch (task.kind) {
        case RoutineTask::Kind::Routine:
            // A timed task here has reached its deadline; a polled one asks its wait.
            if (task.filing == RoutineTask::Filing::Polled) {
                if (!task.wait.Tick(scaledDelta, realDelta)) {
                    return;
                }
                task.filing = RoutineTask::Filing::None;
            }
            task.wait.Clear();
            Resume(task);
            return;
        case RoutineTask::Kind::Delayed:
            if (task.filing == RoutineTask::Filing::Polled) {
                if (!task.wait.Tick(scaledDelta, realDelta)) {
                    return;
                }
                task.filing = RoutineTask::Filing::None;
            }
            Call(task);
            Stop(task);
            return;
        case RoutineTask::Kind::Periodic:
            AdvancePeriodic(task);
            return;
    }
}

void Scheduler::AdvancePeriodic(RoutineTask& task) {
    task.filing = RoutineTask::Filing::None;
    if (task.period <= 0.0) {
        Call(task);
    } else {
        const long double now = _tasks[Index(task.segment)].clocks[ClockIndex(TimeKind::Scaled)];
        const auto period = static_cast<long double>(task.period);
        long double elapsed = now - task.phaseStart;
        int calls = 0;
        while (task.alive && elapsed >= period - RoutineWait::kTimeSlack) {
            elapsed -= period;
            Call(task);
            if (++calls == kMaxEveryCatchUp) {
                elapsed = std::fmod(std::max(elapsed, 0.0L), period);
                break;
            }
        }
        task.phaseStart = now - elapsed;
    }
    if (!task.alive) {
        Release(task);
        return;
    }
    // What File does for a live periodic task.
    if (task.period > 0.0) {
        FileAt(task, TimeKind::Scaled, task.phaseStart + static_cast<long double>(task.period));
    } else {
        File(task);
    }
}

void Scheduler::File(RoutineTask& task) {
    if (!task.alive) {
        return;
    }
    switch (task.kind) {
        case RoutineTask::Kind::Routine:
        case RoutineTask::Kind::Delayed:
            if (task.wait.IsTimed()) {
                const TimeKind clock = task.wait.Clock();
                FileAt(task, clock,
                       _tasks[Index(task.segment)].clocks[ClockIndex(clock)] + task.wait.RemainingSeconds());
                return;
            }
            break;
        case RoutineTask::Kind::Periodic:
            if (task.period > 0.0) {
                FileAt(task, TimeKind::Scaled, task.phaseStart + static_cast<long double>(task.period));
                return;
            }
            break;
    }
    Unfile(task);
    task.filing = RoutineTask::Filing::Polled;
    if (!task.queuedPoll) {
        task.queuedPoll = true;
        _tasks[Index(task.segment)].polled.push_back(&task);
    }
}

void Scheduler::FileAt(RoutineTask& task, TimeKind clock, long double at) {
    Unfile(task);
    SegmentTasks& tasks = _tasks[Index(task.segment)];
    auto& heap = tasks.deadlines[ClockIndex(clock)];
    heap.push_back(Deadline{at, ++task.stamp, &task});
    ++task.deadlineEntries;
    std::push_heap(heap.begin(), heap.end(), kLater);
    task.filing = RoutineTask::Filing::Timed;
    ++tasks.timedLive;
    if (heap.size() > 2 * static_cast<std::size_t>(tasks.timedLive) + kStaleDeadlineSlack) {
        CompactDeadlines(tasks);
    }
}

void Scheduler::Unfile(RoutineTask& task) {
    if (task.filing == RoutineTask::Filing::Timed) {
        --_tasks[Index(task.segment)].timedLive;
    }
    task.filing = RoutineTask::Filing::None;
}

void Scheduler::DropDeadline(RoutineTask& task) {
    // A stopped task's last entry lets the sweep free it.
    if (--task.deadlineEntries == 0 && !task.alive) {
        ++_sweepable;
    }
}

void Scheduler::CompactDeadlines(SegmentTasks& tasks) {
    // Stopped tasks leave their entries behind; once those outnumber the live ones they are swept out.
    const auto limit = 2 * static_cast<std::size_t>(tasks.timedLive) + kStaleDeadlineSlack;
    for (auto& heap : tasks.deadlines) {
        if (heap.size() <= limit) {
            continue;
        }
        std::erase_if(heap, [this](const Deadline& entry) {
            RoutineTask& task = *entry.task;
            if (task.alive && task.stamp == entry.stamp && task.filing == RoutineTask::Filing::Timed) {
                return false;
            }
            DropDeadline(task);
            return true;
        });
        std::make_heap(heap.begin(), heap.end(), kLater);
    }
}

void Scheduler::Call(RoutineTask& task) {
    task.resuming = true;
    task.call();
    task.resuming = false;
}

void Scheduler::Fail(RoutineTask& task, const std::exception_ptr& error) {
    Log::Error("Routine \"" + task.tag + "\" stopped by an exception: " + Describe(error));
    Stop(task);
}

void Scheduler::Stop(RoutineTask& task) {
    if (task.alive) {
        task.alive = false;
        --_running;
        ++_sweepable;
        Unfile(task);
    }
    if (!task.resuming) {
        Release(task);
    }
}

void Scheduler::Release(RoutineTask& task) {
    // Taken out before they die: a frame's destructors may call back into the scheduler.
    Routine routine = std::move(task.routine);
    auto call = std::exchange(task.call, nullptr);
    auto wait = std::exchange(task.wait, RoutineWait());
    task.current = {};
}

void Scheduler::EndWalk() {
    // A dead task costs the walks little, so they are swept out a batch at a time.
    if (--_walks > 0 || _sweepable < kSweepBatch) {
        return;
    }
    _sweepable = 0;
    const auto dead = [](const RoutineTask* task) { return !task->alive; };
    for (auto& tasks : _tasks) {
        // The raw lists first: the start-order list holds the tasks they point at. A task that deadline
        // entries still point at stays in it, for later sweeps.
        std::erase_if(tasks.owned, dead);
        std::erase_if(tasks.polled, dead);
        CompactDeadlines(tasks);
        std::erase_if(tasks.all, [](const auto& task) { return !task->alive && task->deadlineEntries == 0; });
    }
}

}  // namespace Engine
