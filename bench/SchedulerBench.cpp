#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scheduler/Wait.h"

namespace Engine {
namespace {

constexpr int kRoutines = 1000;
constexpr double kFrame = 1.0 / 60.0;

Routine WaitLong() {
    co_await Wait::Seconds(1e9);
}

Routine WaitForFlag(const bool& flag) {
    co_await Wait::Until([&flag] { return flag; });
}

Routine EveryFrame() {
    for (;;) {
        co_await Wait::NextFrame();
    }
}

// Reports the time of one tick divided among the routines it visits.
void ReportPerRoutine(benchmark::State& state) {
    state.counters["per_routine"] = benchmark::Counter(
        kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 1,000 routines that all stay asleep: half on a timer, half on a condition that stays false.
void BM_SchedulerTick1000(benchmark::State& state) {
    Scheduler scheduler;
    bool flag = false;
    for (int i = 0; i < kRoutines; ++i) {
        if (i % 2 == 0) {
            scheduler.Start(WaitLong(), "timer");
        } else {
            scheduler.Start(WaitForFlag(flag), "condition");
        }
    }
    for (auto _ : state) {
        scheduler.Tick(Segment::Update, kFrame, kFrame);
    }
    ReportPerRoutine(state);
}
BENCHMARK(BM_SchedulerTick1000);

// 1,000 routines that resume on every tick.
void BM_SchedulerResume1000(benchmark::State& state) {
    Scheduler scheduler;
    for (int i = 0; i < kRoutines; ++i) {
        scheduler.Start(EveryFrame());
    }
    for (auto _ : state) {
        scheduler.Tick(Segment::Update, kFrame, kFrame);
    }
    ReportPerRoutine(state);
}
BENCHMARK(BM_SchedulerResume1000);

// 10,000 routines asleep on timers, none of them due: a frame's tick should not depend on how many sleep.
void BM_SchedulerTick10000Timers(benchmark::State& state) {
    Scheduler scheduler;
    for (int i = 0; i < 10000; ++i) {
        scheduler.Start(WaitLong(), "timer");
    }
    for (auto _ : state) {
        scheduler.Tick(Segment::Update, kFrame, kFrame);
    }
}
BENCHMARK(BM_SchedulerTick10000Timers);

// 1,000 owned routines asleep on timers, their owners all alive: a tick should not look at each of them
// only to learn that no owner died.
void BM_SchedulerTick1000OwnedSleepers(benchmark::State& state) {
    Scheduler scheduler;
    std::vector<std::unique_ptr<Lifetime>> owners;
    for (int i = 0; i < kRoutines; ++i) {
        if (i % 10 == 0) {
            owners.push_back(std::make_unique<Lifetime>());
        }
        scheduler.Start(WaitLong(), "owned", Segment::Update, owners.back()->Token());
    }
    for (auto _ : state) {
        scheduler.Tick(Segment::Update, kFrame, kFrame);
    }
}
BENCHMARK(BM_SchedulerTick1000OwnedSleepers);

}  // namespace
}  // namespace Engine
