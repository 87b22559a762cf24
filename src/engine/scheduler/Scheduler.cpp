#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr std::size_t Index(Segment segment) {
    return static_cast<std::size_t>(segment);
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
    return RoutineHandle(std::move(task));
}

RoutineHandle Scheduler::Every(double period, std::function<void()> fn, std::string tag, LifeToken owner,
                               Segment segment) {
    if (!fn || _closing || owner.IsDead()) {
        return {};
    }
    auto task = AddTask(RoutineTask::Kind::Periodic, std::move(tag), segment, std::move(owner));
    task->period = period > 0.0 ? period : 0.0;
    task->call = std::move(fn);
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
        const std::size_t count = tasks.size();
        for (std::size_t i = 0; i < count; ++i) {
            RoutineTask& task = *tasks[i];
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
        const std::size_t count = tasks.size();
        for (std::size_t i = 0; i < count; ++i) {
            Stop(*tasks[i]);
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
        for (const auto& task : tasks) {
            if (task->alive && task->tag == tag) {
                ++count;
            }
        }
    }
    return count;
}

void Scheduler::Tick(Segment segment, double scaledDelta, double realDelta) {
    auto& tasks = _tasks[Index(segment)];
    // Tasks started from here on are appended past this count and wait for the next tick.
    const std::size_t count = tasks.size();
    ++_walks;
    for (std::size_t i = 0; i < count; ++i) {
        // The list may grow and reallocate during a resume, but the task itself stays put.
        RoutineTask& task = *tasks[i];
        if (!task.alive || task.resuming) {
            continue;
        }
        if (task.owner.IsDead()) {
            Stop(task);
            continue;
        }
        try {
            Advance(task, scaledDelta, realDelta);
        } catch (...) {
            task.resuming = false;
            Fail(task, std::current_exception());
        }
    }
    EndWalk();
}

std::shared_ptr<RoutineTask> Scheduler::AddTask(RoutineTask::Kind kind, std::string tag, Segment segment,
                                                LifeToken owner) {
    auto task = std::make_shared<RoutineTask>();
    task->kind = kind;
    task->segment = segment;
    task->owner = std::move(owner);
    task->tag = std::move(tag);
    task->scheduler = this;
    _tasks[Index(segment)].push_back(task);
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
    }
}

void Scheduler::Advance(RoutineTask& task, double scaledDelta, double realDelta) {
    switch (task.kind) {
        case RoutineTask::Kind::Routine:
            if (task.wait.Tick(scaledDelta, realDelta)) {
                task.wait = RoutineWait();
                Resume(task);
            }
            return;
        case RoutineTask::Kind::Delayed:
            if (task.wait.Tick(scaledDelta, realDelta)) {
                Call(task);
                Stop(task);
            }
            return;
        case RoutineTask::Kind::Periodic:
            AdvancePeriodic(task, scaledDelta);
            return;
    }
}

void Scheduler::AdvancePeriodic(RoutineTask& task, double scaledDelta) {
    if (task.period <= 0.0) {
        Call(task);
    } else {
        task.elapsed += scaledDelta;
        int calls = 0;
        while (task.alive && task.elapsed >= task.period - RoutineWait::kTimeSlack) {
            task.elapsed -= task.period;
            Call(task);
            if (++calls == kMaxEveryCatchUp) {
                task.elapsed = std::fmod(std::max(task.elapsed, 0.0), task.period);
                break;
            }
        }
    }
    if (!task.alive) {
        Release(task);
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
        _hasDead = true;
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
    if (--_walks > 0 || !_hasDead) {
        return;
    }
    _hasDead = false;
    for (auto& tasks : _tasks) {
        std::erase_if(tasks, [](const auto& task) { return !task->alive; });
    }
}

}  // namespace Engine
