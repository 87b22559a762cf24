/*
 * Exercises the coroutine scheduler by ticking it by hand with chosen time steps. Start runs a
 * routine up to its first wait, and each Tick of a segment then resumes whatever is due there, in
 * start order. The helper routines append to a shared log or set flags, so the tests can compare
 * exact sequences, and sentinels inside their frames show when those frames are destroyed.
 * Routines end by finishing, by a thrown exception, by Stop or Kill, or through the end of an
 * owning Lifetime.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"

namespace Engine {
namespace {

// With this step, 60 ticks make one second, which is where the tick counts in the tests come from.
constexpr double kFrame = 1.0 / 60.0;
using Lines = std::vector<std::string>;

// Counts frame destruction: one lives in the frame of each routine below that takes a counter.
struct Sentinel {
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

// Records every line written to the log while it lives, then puts the previous sink back.
class LogCapture {
public:
    LogCapture()
        : _previous(Log::SetSink([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Error) {
                  errors.emplace_back(line);
              }
          })) {}
    // The installed sink captures this object's address, so a copy or move would leave it writing
    // to the wrong object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Log::SetSink(std::move(_previous)); }

    // Must be declared before the saved sink: the new sink is installed while that member is being
    // initialised, and the vector has to exist by then.
    Lines errors;

private:
    Log::Sink _previous;
};

// Coroutines take what they touch as parameters: a lambda's captures would die with the lambda.
Routine Steps(Lines& log, std::string name) {
    log.push_back(name + " start");
    co_await Wait::NextFrame();
    log.push_back(name + " 1");
    co_await Wait::NextFrame();
    log.push_back(name + " 2");
}

Routine NoWait(Lines& log) {
    log.push_back("ran");
    // Makes the function a coroutine even though it never waits.
    co_return;
}

Routine Forever(Lines& log, std::string name, int& destroyed) {
    // The loop has no exit, so this is destroyed only when the scheduler destroys the suspended
    // frame.
    Sentinel sentinel{&destroyed};
    for (;;) {
        co_await Wait::NextFrame();
        log.push_back(name);
    }
}

Routine WaitThenFlag(RoutineWait wait, bool& done) {
    co_await std::move(wait);
    done = true;
}

Routine Gate(std::function<bool()> condition, bool& passed) {
    co_await Wait::Until(std::move(condition));
    passed = true;
}

Routine Guard(std::function<bool()> condition, bool& passed) {
    co_await Wait::While(std::move(condition));
    passed = true;
}

Routine Killer(Scheduler& scheduler, std::string victimTag, Lines& log, int& killed, int& destroyed) {
    Sentinel sentinel{&destroyed};
    co_await Wait::NextFrame();
    killed = scheduler.Kill(victimTag);
    // Logged after the kill, so the number shows how many other frames are already gone while this
    // one still runs.
    log.push_back("killer goes on, destroyed " + std::to_string(destroyed));
    co_await Wait::NextFrame();
    log.push_back("killer resumed");
}

// The handle comes by reference because it does not exist until Start returns. The first wait
// gives the caller time to store it before this code uses it.
Routine Spawner(Scheduler& scheduler, Lines& log, RoutineHandle& self) {
    co_await Wait::NextFrame();
    scheduler.Start(Steps(log, "spawned"));
    self.Stop();
    log.push_back("spawner goes on");
    co_await Wait::NextFrame();
    log.push_back("spawner resumed");
}

Routine Child(Lines& log, int& destroyed) {
    Sentinel sentinel{&destroyed};
    log.push_back("child start");
    co_await Wait::Seconds(1.0);
    log.push_back("child end");
}

Routine Parent(Lines& log, int& destroyed) {
    log.push_back("parent start");
    // The child's frame belongs to this wait, so killing the parent here also destroys the child.
    co_await Child(log, destroyed);
    log.push_back("parent after child");
    co_await Wait::NextFrame();
    log.push_back("parent end");
}

Routine Quick(int& count) {
    ++count;
    co_return;
}

// Each child ends without suspending, so the whole loop runs inside one resume.
Routine ManyQuickChildren(int& count, int children) {
    for (int i = 0; i < children; ++i) {
        co_await Quick(count);
    }
}

Routine Watcher(RoutineHandle target, Lines& log) {
    co_await target;
    log.push_back("watcher saw the end");
}

Routine ThrowAfterFrame(std::string what) {
    co_await Wait::NextFrame();
    throw std::runtime_error(what);
}

Routine ThrowAtOnce() {
    throw std::runtime_error("at once");
    // Never reached, but without it this would be an ordinary function that throws in the caller
    // before Start is even called.
    co_return;
}

Routine CatchChild(Lines& log) {
    try {
        co_await ThrowAfterFrame("child failed");
    } catch (const std::exception& e) {
        log.push_back(std::string("caught ") + e.what());
    }
    // The wait stands after the handler because C++ does not allow co_await inside a catch block.
    co_await Wait::NextFrame();
    log.push_back("parent goes on");
}

Routine AwaitThrowingChild() {
    co_await ThrowAfterFrame("uncaught in child");
}

Routine LogAfter(RoutineWait wait, Lines& log, std::string name) {
    co_await std::move(wait);
    log.push_back(std::move(name));
}

class SchedulerTest : public ::testing::Test {
protected:
    // Ticks the Update segment only, with separate steps for scaled and real time, so a test can
    // freeze or speed up one clock alone.
    void Frames(int count, double scaled = kFrame, double real = kFrame) {
        for (int i = 0; i < count; ++i) {
            scheduler.Tick(Segment::Update, scaled, real);
        }
    }

    Scheduler scheduler;
    Lines log;
    int destroyed = 0;
};

TEST_F(SchedulerTest, StartRunsAtOnceUpToTheFirstWait) {
    RoutineHandle handle = scheduler.Start(Steps(log, "a"));
    EXPECT_EQ(log, (Lines{"a start"}));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 1);
    Frames(1);
    EXPECT_EQ(log, (Lines{"a start", "a 1"}));
    Frames(1);
    EXPECT_EQ(log.back(), "a 2");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0);

    log.clear();
    RoutineHandle ended = scheduler.Start(NoWait(log));
    EXPECT_EQ(log, (Lines{"ran"}));
    // The routine finished inside Start, so the handle it returns is already at its end.
    EXPECT_FALSE(ended.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0);
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

TEST_F(SchedulerTest, AnUnstartedRoutineNeverRuns) {
    { Routine unstarted = Steps(log, "never"); }
    Routine moved = Steps(log, "moved");
    Routine target = std::move(moved);
    // The routine was moved out, so Start receives an empty object and must return a handle that
    // is not running.
    EXPECT_FALSE(scheduler.Start(std::move(moved)).IsRunning());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(scheduler.Start(std::move(target)).IsRunning());
    EXPECT_EQ(log, (Lines{"moved start"}));
}

TEST_F(SchedulerTest, ConditionsAreFirstCheckedOnTheNextTick) {
    int checks = 0;
    bool open = true;
    bool passed = false;
    scheduler.Start(Gate(
        [&] {
            ++checks;
            return open;
        },
        passed));
    // The condition is already true, yet Start must not evaluate it.
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(passed);
    Frames(1);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(passed);

    checks = 0;
    passed = false;
    open = false;
    scheduler.Start(Gate(
        [&] {
            ++checks;
            return open;
        },
        passed));
    Frames(3);
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(passed);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
    Frames(2);
    // Three closed checks and one open one; the two ticks after the end must not evaluate the
    // condition again.
    EXPECT_EQ(checks, 4);

    bool guarded = false;
    bool busy = true;
    scheduler.Start(Guard([&] { return busy; }, guarded));
    Frames(2);
    EXPECT_FALSE(guarded);
    busy = false;
    Frames(1);
    EXPECT_TRUE(guarded);
}

TEST_F(SchedulerTest, TimedWaitsCountTheirOwnClock) {
    struct Case {
        const char* name;
        RoutineWait (*make)();
        double scaled;
        double real;
        int ticks;  // -1: still waiting after 300 ticks
    };
    // The expected ticks follow from the clock each wait reads. Half a scaled second at 2/60 per
    // tick takes 15 ticks, and one real second at 1/60 takes 60 whatever the scaled step is. Zero
    // and negative waits still cost one tick.
    const Case cases[] = {
        {"scaled second under time scale 0", [] { return Wait::Seconds(1.0); }, 0.0, kFrame, -1},
        {"real second under time scale 0", [] { return Wait::RealSeconds(1.0); }, 0.0, kFrame, 60},
        {"Seconds asked for real time", [] { return Wait::Seconds(1.0, TimeKind::Real); }, 0.0, kFrame, 60},
        {"scaled half second at double speed", [] { return Wait::Seconds(0.5); }, 2 * kFrame, kFrame, 15},
        {"real second ignores double speed", [] { return Wait::RealSeconds(1.0); }, 2 * kFrame, kFrame, 60},
        {"zero seconds", [] { return Wait::Seconds(0.0); }, 0.0, 0.0, 1},
        {"negative seconds", [] { return Wait::Seconds(-3.0); }, kFrame, kFrame, 1},
        {"next frame", [] { return Wait::NextFrame(); }, 0.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler local;
        bool done = false;
        local.Start(WaitThenFlag(c.make(), done));
        int ticks = 0;
        // The limit ends the cases that never finish; 300 ticks are five real seconds, far beyond
        // the longest expected wait.
        while (!done && ticks < 300) {
            local.Tick(Segment::Update, c.scaled, c.real);
            ++ticks;
        }
        EXPECT_EQ(done ? ticks : -1, c.ticks);
    }
}

TEST_F(SchedulerTest, SegmentsTickApartInStartOrder) {
    scheduler.Start(Steps(log, "slow"), {}, Segment::Slow);
    scheduler.Start(Steps(log, "a"));
    scheduler.Start(Steps(log, "b"));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Lines{"a 1", "b 1"}));
    log.clear();
    scheduler.Tick(Segment::Slow, 0.1, 0.1);
    // The slow routine missed the Update tick altogether and takes its first step only now.
    EXPECT_EQ(log, (Lines{"slow 1"}));
}

TEST_F(SchedulerTest, KillFromInsideARoutine) {
    // The killer either carries the tag it kills or another one; either way nothing of the tag resumes,
    // and the killer's own frame outlives the call until it suspends.
    for (const char* killerTag : {"x", "y"}) {
        SCOPED_TRACE(killerTag);
        Scheduler local;
        Lines lines;
        // Starts at a value that Kill cannot return as a count, so a killer that never ran would
        // be noticed.
        int killed = -1;
        int gone = 0;
        local.Start(Forever(lines, "first", gone), "x");
        RoutineHandle killer = local.Start(Killer(local, "x", lines, killed, gone), killerTag);
        local.Start(Forever(lines, "last", gone), "x");
        local.Start(Forever(lines, "bystander", gone), "z");

        local.Tick(Segment::Update, kFrame, kFrame);
        const bool selfKill = std::string_view(killerTag) == "x";
        // A killer with the tag counts itself among the killed, along with "first" and "last".
        EXPECT_EQ(killed, selfKill ? 3 : 2);
        // "first" runs before the killer in start order and so still logs once, while "last" is
        // killed before its turn. The count reads 2 in both cases because the killer's own frame
        // is still alive at that point.
        EXPECT_EQ(lines, (Lines{"first", "killer goes on, destroyed 2", "bystander"}));
        // By the end of the tick the killer has suspended, so its frame is gone too if it killed
        // itself.
        EXPECT_EQ(gone, selfKill ? 3 : 2);
        EXPECT_EQ(killer.IsRunning(), !selfKill);
        EXPECT_EQ(local.CountWithTag("x"), 0);

        lines.clear();
        local.Tick(Segment::Update, kFrame, kFrame);
        EXPECT_EQ(lines, (selfKill ? Lines{"bystander"} : Lines{"killer resumed", "bystander"}));
        EXPECT_EQ(local.RunningCount(), 1);
    }
}

TEST_F(SchedulerTest, ARoutineStoppingItselfAndStartingAnother) {
    RoutineHandle self;
    self = scheduler.Start(Spawner(scheduler, log, self));
    Frames(1);
    // The spawned routine ran to its first wait inside that tick and is not advanced by it again.
    EXPECT_EQ(log, (Lines{"spawned start", "spawner goes on"}));
    EXPECT_FALSE(self.IsRunning());
    log.clear();
    Frames(1);
    // "spawner resumed" is missing because the stop took effect at the spawner's next wait.
    EXPECT_EQ(log, (Lines{"spawned 1"}));
}

TEST_F(SchedulerTest, KillCountsAndTags) {
    scheduler.Start(Forever(log, "a", destroyed), "enemy");
    scheduler.Start(Forever(log, "b", destroyed), "enemy", Segment::Slow);
    scheduler.Start(Forever(log, "c", destroyed));
    scheduler.After(
        1.0, [] {}, "enemy");
    EXPECT_EQ(scheduler.CountWithTag("enemy"), 3);
    EXPECT_EQ(scheduler.RunningCount(), 4);
    EXPECT_EQ(scheduler.Kill(""), 0);
    EXPECT_EQ(scheduler.Kill("enemy"), 3);
    EXPECT_EQ(scheduler.Kill("enemy"), 0);
    // Kill counted three tasks, but the delayed call holds no sentinel, so only two are destroyed.
    // The kill reached both segments.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.RunningCount(), 1);
    Frames(1);
    EXPECT_EQ(log, (Lines{"c"}));
    scheduler.KillAll();
    EXPECT_EQ(scheduler.RunningCount(), 0);
    EXPECT_EQ(destroyed, 3);
}

TEST_F(SchedulerTest, AfterCallsOnceWhenTheDelayHasPassed) {
    int calls = 0;
    RoutineHandle handle = scheduler.After(1.0, [&] { ++calls; });
    // One tick short of a second; the call must come on the 60th tick and not slip to the 61st
    // through rounding.
    Frames(59);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());
    Frames(120);
    EXPECT_EQ(calls, 1);

    int real = 0;
    int scaled = 0;
    int atOnce = 0;
    scheduler.After(
        1.0, [&] { ++real; }, {}, {}, TimeKind::Real);
    scheduler.After(1.0, [&] { ++scaled; });
    scheduler.After(0.0, [&] { ++atOnce; });
    // A zero delay still waits for a tick and never calls from inside After.
    EXPECT_EQ(atOnce, 0);
    Frames(60, 0.0, kFrame);
    EXPECT_EQ(atOnce, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);

    // A delayed call may kill its own tag.
    int killed = -1;
    scheduler.Start(Forever(log, "tagged", destroyed), "t");
    scheduler.After(
        0.0, [&] { killed = scheduler.Kill("t"); }, "t");
    Frames(1);
    // Counts the tagged routine and the delayed call that is doing the killing.
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(scheduler.CountWithTag("t"), 0);
}

TEST_F(SchedulerTest, EveryCallsOnePeriodLaterAndCatchesUpWithinBounds) {
    int calls = 0;
    scheduler.Every(0.5, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 0);
    // Together with the first tick this makes 29/60 of a second, just under the 0.5 period.
    Frames(28);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);

    // Scaled time only.
    Frames(60, 0.0, kFrame);
    EXPECT_EQ(calls, 1);

    calls = 0;
    // A step of 1.6 holds three whole periods and leaves 0.1, so the next step of 0.4 completes
    // exactly one more.
    Frames(1, 1.6, 1.6);
    EXPECT_EQ(calls, 3);
    Frames(1, 0.4, 0.4);
    EXPECT_EQ(calls, 4);

    // A long hitch: bounded calls, the backlog dropped, the phase kept.
    calls = 0;
    // This step holds 200 periods and 0.25 left over. After the capped calls the remainder is
    // kept: adding 0.2 gives 0.45, still too early, and a further 0.05 reaches 0.5.
    Frames(1, 100.25, 100.25);
    EXPECT_EQ(calls, Scheduler::kMaxEveryCatchUp);
    Frames(1, 0.2, 0.2);
    EXPECT_EQ(calls, Scheduler::kMaxEveryCatchUp);
    Frames(1, 0.05, 0.05);
    EXPECT_EQ(calls, Scheduler::kMaxEveryCatchUp + 1);
}

TEST_F(SchedulerTest, EveryStoppedFromItsOwnCallMakesNoFurtherCatchUpCall) {
    int calls = 0;
    RoutineHandle handle;
    handle = scheduler.Every(0.1, [&] {
        ++calls;
        handle.Stop();
    });
    // Ten periods fall due in this tick, but the stop made in the first call must cancel the other
    // nine.
    Frames(1, 1.0, 1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());
    Frames(10, 1.0, 1.0);
    EXPECT_EQ(calls, 1);

    int slow = 0;
    scheduler.Every(
        0.2, [&] { ++slow; }, {}, {}, Segment::Slow);
    // These Update ticks must not move the clock of a task in the Slow segment.
    Frames(30);
    EXPECT_EQ(slow, 0);
    scheduler.Tick(Segment::Slow, 0.1, 0.1);
    scheduler.Tick(Segment::Slow, 0.1, 0.1);
    EXPECT_EQ(slow, 1);
}

TEST_F(SchedulerTest, RoutinesDueInOneTickResumeInStartOrderWhateverTheyWaitFor) {
    // Sleepers on either clock, frame waits and conditions all come due on the second tick.
    int ticks = 0;
    // A zero period calls once per tick. Started first, it has already raised the counter when the
    // condition below is checked in the same tick.
    scheduler.Every(0.0, [&] { ++ticks; });
    scheduler.Start(LogAfter(Wait::RealSeconds(2 * kFrame), log, "real"));
    scheduler.Start(LogAfter(Wait::Until([&] { return ticks >= 2; }), log, "condition"));
    scheduler.Start(LogAfter(Wait::Seconds(2 * kFrame), log, "scaled"));
    scheduler.Start(LogAfter(Wait::Seconds(1e9), log, "asleep"));
    scheduler.Start(LogAfter(Wait::NextFrame(), log, "frame"));
    Frames(1);
    EXPECT_EQ(log, (Lines{"frame"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Lines{"real", "condition", "scaled"}));
    // The tick counter and the billion-second sleeper are what remains.
    EXPECT_EQ(scheduler.RunningCount(), 2);
}

TEST_F(SchedulerTest, ADueBatchOfAnySizeRunsInStartOrder) {
    // Sleepers and pollers alternate, and the sleepers' deadlines fall in the reverse of their start
    // order, so the batch must be put in order both for a few tasks and for many.
    for (const int count : {6, 80}) {
        SCOPED_TRACE(count);
        log.clear();
        int ticks = 0;
        auto counter = scheduler.Every(0.0, [&] { ++ticks; });
        Lines expected;
        for (int i = 0; i < count; ++i) {
            const std::string name = std::to_string(i);
            expected.push_back(name);
            if (i % 2 == 0) {
                // The deadlines run from 2.0 frames down to 1.22 for i = 78, so every sleeper
                // misses the first tick and is due on the second.
                scheduler.Start(LogAfter(Wait::Seconds(kFrame * (2.0 - 0.01 * i)), log, name));
            } else {
                scheduler.Start(LogAfter(Wait::Until([&] { return ticks >= 2; }), log, name));
            }
        }
        Frames(1);
        EXPECT_TRUE(log.empty());
        Frames(1);
        EXPECT_EQ(log, expected);
        // The callback refers to a variable of this loop pass, so it must be stopped before that
        // variable goes out of scope.
        counter.Stop();
    }
}

TEST_F(SchedulerTest, KilledSleepersNeitherResumeNorCount) {
    // Many long sleepers started and killed, then one short one: only the short one is left to resume.
    for (int i = 0; i < 500; ++i) {
        scheduler.Start(LogAfter(Wait::Seconds(1.0 + i), log, "killed"), "sleeper");
    }
    EXPECT_EQ(scheduler.Kill("sleeper"), 500);
    scheduler.Start(LogAfter(Wait::Seconds(3 * kFrame), log, "short"));
    Lifetime life;
    scheduler.Start(LogAfter(Wait::Seconds(1e9), log, "owned"), {}, Segment::Update, life.Token());
    life.End();
    Frames(1);
    // The tick dropped the task whose owner ended, leaving only the short sleeper.
    EXPECT_EQ(scheduler.RunningCount(), 1);
    // Ten seconds of ticks pass the deadlines of the first killed sleepers, which would log here
    // if they were still queued.
    Frames(600);
    EXPECT_EQ(log, (Lines{"short"}));
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST_F(SchedulerTest, OwnerDeathStopsQuietlyBeforeTheNextResume) {
    Lifetime life;
    int calls = 0;
    scheduler.Start(Forever(log, "owned", destroyed), {}, Segment::Update, life.Token());
    scheduler.After(
        0.0, [&] { ++calls; }, {}, life.Token());
    scheduler.Every(
        0.0, [&] { ++calls; }, {}, life.Token());
    scheduler.Start(Forever(log, "free", destroyed));
    life.End();
    // Ending the owner does not remove its tasks by itself; they are counted until a tick notices.
    EXPECT_EQ(scheduler.RunningCount(), 4);
    Frames(3);
    EXPECT_EQ(log, (Lines{"free", "free", "free"}));
    EXPECT_EQ(calls, 0);
    // Only one of the three owned tasks carries a sentinel.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.RunningCount(), 1);

    Lines late;
    // With a dead owner, Start refuses the routine before any of its code runs.
    EXPECT_FALSE(scheduler.Start(NoWait(late), {}, Segment::Update, life.Token()).IsRunning());
    EXPECT_TRUE(late.empty());
}

TEST_F(SchedulerTest, AnOwnerEndingMidTickStopsItsLaterTasksInThatTickAndItsEarlierOnesOnTheNext) {
    // Both owned tasks sleep; the owner ends from a call between them, and a later call looks on.
    Lifetime life;
    int ticks = 0;
    RoutineHandle early =
        scheduler.Start(LogAfter(Wait::Seconds(1e9), log, "early"), {}, Segment::Update, life.Token());
    scheduler.Every(0.0, [&] {
        if (++ticks == 3) {
            life.End();
        }
    });
    RoutineHandle late =
        scheduler.Start(LogAfter(Wait::Seconds(1e9), log, "late"), {}, Segment::Update, life.Token());
    Lines seen;
    scheduler.Every(0.0, [&] {
        seen.push_back(std::to_string(early.IsRunning()) + std::to_string(late.IsRunning()) + " " +
                       std::to_string(scheduler.RunningCount()));
    });
    Frames(4);
    // Each entry shows whether early and late are running, then the task count. On the third tick
    // the owner ends after early's place has passed but before late's, giving "10 3"; the fourth
    // tick removes early as well, leaving the two repeating calls.
    EXPECT_EQ(seen, (Lines{"11 4", "11 4", "10 3", "00 2"}));

    // After quiet ticks, an owner destroyed between two ticks stops its tasks on the next one.
    {
        Lifetime brief;
        scheduler.Start(LogAfter(Wait::Seconds(1e9), log, "brief"), {}, Segment::Update, brief.Token());
        Frames(2);
        EXPECT_EQ(scheduler.RunningCount(), 3);
    }
    Frames(1);
    EXPECT_EQ(scheduler.RunningCount(), 2);
    EXPECT_TRUE(log.empty());
}

Routine EndOwnerThenTick(Scheduler& scheduler, Lifetime& life, int& destroyed) {
    Sentinel sentinel{&destroyed};
    co_await Wait::NextFrame();
    life.End();
    // A nested tick cannot stop this routine while its code runs; the next tick must.
    scheduler.Tick(Segment::Update, kFrame, kFrame);
    // The wait is far longer than the test, so the routine can leave the scheduler only through
    // its owner's end.
    co_await Wait::Seconds(1e9);
}

TEST_F(SchedulerTest, ARoutineWhoseOwnerEndsWhileItRunsStopsOnTheNextTick) {
    Lifetime life;
    scheduler.Start(EndOwnerThenTick(scheduler, life, destroyed), {}, Segment::Update, life.Token());
    Frames(1);
    // The owner has ended, but the routine was running at the time and is still counted.
    EXPECT_EQ(scheduler.RunningCount(), 1);
    Frames(1);
    EXPECT_EQ(scheduler.RunningCount(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(LifeEndCount, CountsEachReportedLifetimeOnceWhicheverSideGoesFirst) {
    auto count = std::make_shared<LifeEndCount>();
    auto gone = std::make_shared<LifeEndCount>();
    Lifetime ended;
    ended.Token().ReportEndTo(count);
    // Reporting the same lifetime to the same counter twice must count as one end.
    ended.Token().ReportEndTo(count);
    ended.Token().ReportEndTo(gone);
    // Drops the counter before the lifetime ends, so the end must cope with a receiver that no
    // longer exists.
    gone.reset();
    {
        Lifetime destroyed;
        destroyed.Token().ReportEndTo(count);
    }
    // Only the inner lifetime has ended so far, through its destructor.
    EXPECT_EQ(count->Ends(), 1U);
    ended.End();
    ended.End();
    // Ending the same lifetime twice adds one, not two.
    EXPECT_EQ(count->Ends(), 2U);
    // Unbound and dead tokens have nothing to report.
    LifeToken().ReportEndTo(count);
    ended.Token().ReportEndTo(count);
    Lifetime unreported;
    unreported.End();
    EXPECT_EQ(count->Ends(), 2U);
}

TEST_F(SchedulerTest, AChildRunsInsideItsParentAndDiesWithIt) {
    RoutineHandle parent = scheduler.Start(Parent(log, destroyed));
    EXPECT_EQ(log, (Lines{"parent start", "child start"}));
    Frames(59);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    // The child's end and the parent's next line fall in the same tick, with no extra frame for
    // the return.
    EXPECT_EQ(log, (Lines{"parent start", "child start", "child end", "parent after child"}));
    EXPECT_EQ(destroyed, 1);
    Frames(1);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_FALSE(parent.IsRunning());

    log.clear();
    destroyed = 0;
    scheduler.Start(Parent(log, destroyed), "p");
    Frames(10);
    // An awaited child is part of its parent's task, so the two count as one.
    EXPECT_EQ(scheduler.Kill("p"), 1);
    EXPECT_EQ(destroyed, 1);
    Frames(120);
    EXPECT_EQ(log, (Lines{"parent start", "child start"}));
}

TEST_F(SchedulerTest, ChildrenThatEndAtOnceDoNotPileUpTheStack) {
    int count = 0;
    // If each finished child resumed its parent through a nested call, this many would exhaust the
    // stack.
    RoutineHandle handle = scheduler.Start(ManyQuickChildren(count, 200000));
    EXPECT_EQ(count, 200000);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SchedulerTest, AwaitingAHandleWaitsForThatRoutinesEnd) {
    RoutineHandle target = scheduler.Start(Steps(log, "target"));
    scheduler.Start(Watcher(target, log));
    // The inner After runs before the watcher starts, so the delayed call comes earlier in start
    // order and both can end in one tick.
    RoutineHandle early = scheduler.Start(Watcher(scheduler.After(0.5, [] {}), log), "early");
    Frames(1);
    EXPECT_EQ(log.back(), "target 1");
    Frames(1);
    // The target ended earlier in this same tick, so the watcher resumes now.
    EXPECT_EQ(log, (Lines{"target start", "target 1", "target 2", "watcher saw the end"}));
    // This makes 29 ticks since the delayed call was started, one short of its half second.
    Frames(27);
    EXPECT_TRUE(early.IsRunning());
    Frames(1);
    EXPECT_FALSE(early.IsRunning());

    log.clear();
    // An empty handle, or one whose routine has ended, gives nothing to wait for, so the watcher
    // finishes inside Start.
    EXPECT_FALSE(scheduler.Start(Watcher(RoutineHandle(), log)).IsRunning());
    EXPECT_FALSE(scheduler.Start(Watcher(target, log)).IsRunning());
    EXPECT_EQ(log, (Lines{"watcher saw the end", "watcher saw the end"}));

    log.clear();
    RoutineHandle stopped = scheduler.Start(Forever(log, "victim", destroyed), "victim");
    scheduler.Start(Watcher(stopped, log));
    // Being killed counts as an end for whoever awaits the routine.
    scheduler.Kill("victim");
    Frames(1);
    EXPECT_EQ(log, (Lines{"watcher saw the end"}));
}

TEST_F(SchedulerTest, ExceptionsAreLoggedWithTheTagAndStopOnlyTheirRoutine) {
    LogCapture capture;
    RoutineHandle failing = scheduler.Start(ThrowAfterFrame("boom"), "harvest");
    scheduler.Start(Forever(log, "healthy", destroyed));
    Frames(1);
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("harvest"), std::string::npos);
    EXPECT_NE(capture.errors[0].find("boom"), std::string::npos);
    EXPECT_FALSE(failing.IsRunning());
    Frames(1);
    EXPECT_EQ(log, (Lines{"healthy", "healthy"}));

    capture.errors.clear();
    // The exception is logged within Start and does not reach this caller, so its error comes
    // first in the list.
    EXPECT_FALSE(scheduler.Start(ThrowAtOnce(), "start").IsRunning());
    scheduler.Start(AwaitThrowingChild(), "parent tag");
    bool passed = false;
    scheduler.Start(Gate([]() -> bool { throw std::runtime_error("bad condition"); }, passed), "gate");
    scheduler.After(
        0.0, [] { throw std::logic_error("bad call"); }, "after");
    Frames(1);
    // An assertion that stops the test, because the loop below indexes all four entries: one from
    // Start and three from the tick, in start order.
    ASSERT_EQ(capture.errors.size(), 4u);
    const char* expected[][2] = {{"\"start\"", "at once"},
                                 {"\"parent tag\"", "uncaught in child"},
                                 {"\"gate\"", "bad condition"},
                                 {"\"after\"", "bad call"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(capture.errors[i].find(expected[i][0]), std::string::npos) << capture.errors[i];
        EXPECT_NE(capture.errors[i].find(expected[i][1]), std::string::npos) << capture.errors[i];
    }
    EXPECT_FALSE(passed);
    EXPECT_EQ(scheduler.RunningCount(), 1);
}

TEST_F(SchedulerTest, AParentMayCatchItsChildsException) {
    LogCapture capture;
    scheduler.Start(CatchChild(log));
    // The first tick makes the child throw and the parent catch; the second resumes the parent
    // from its wait.
    Frames(2);
    EXPECT_EQ(log, (Lines{"caught child failed", "parent goes on"}));
    EXPECT_TRUE(capture.errors.empty());
}

TEST(Scheduler, DestructionDestroysEveryFrame) {
    Lines log;
    int destroyed = 0;
    RoutineHandle handle;
    {
        Scheduler scheduler;
        handle = scheduler.Start(Forever(log, "a", destroyed));
        scheduler.Start(Parent(log, destroyed), {}, Segment::Slow);
        scheduler.Every(1.0, [] {});
    }
    // One sentinel is in the endless routine and the other in the child its parent was awaiting,
    // so nested frames are destroyed too.
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(handle.IsRunning());
    // The handle outlives its scheduler, and stopping it must do nothing.
    handle.Stop();
}

}  // namespace
}  // namespace Engine
