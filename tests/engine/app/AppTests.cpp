/*
 * Drives the app frame by frame with hand-picked time steps and checks what happens in which
 * order. Probes, routines and posted work append short words to a shared log, and the tests
 * compare that log with the exact sequence they expect. Other tests watch flags and clocks to tell
 * scaled time from real time. Set-up lines are cleared from the log before the part under test
 * begins.
 */
#include "engine/app/App.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/random/SeededRandom.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LifecycleProbe.h"
#include "engine/scene/TapBox.h"
#include "engine/scheduler/Wait.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;
using Testing::LifecycleProbe;

// Never finishes by itself: it logs its name once for each tick of the segment it was started in,
// so the number of lines is the number of ticks.
Routine EveryTick(Lines& log, std::string name) {
    for (;;) {
        co_await Wait::NextFrame();
        log.push_back(name);
    }
}

// The flag is held by reference, so it must outlive the routine.
Routine WaitThenMark(RoutineWait wait, bool& done) {
    co_await std::move(wait);
    done = true;
}

// Writes to the log when its memory goes, which the app does at the very end of a frame.
struct Freed : Component {
    explicit Freed(Lines& log) : _log(log) {}
    ~Freed() override { _log.push_back("freed"); }

private:
    Lines& _log;
};

struct PressProbe : Component {
    explicit PressProbe(Lines& log) : _log(log) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { _log.push_back("pointer"); }

private:
    Lines& _log;
};

// Keeps each host request as one line of text, so a test can compare kind, arguments and order
// together.
struct RecordingHost : AppHost {
    void OpenUrl(std::string_view url) override { calls.push_back("url " + std::string(url)); }
    void SetWindowedResolution(int w, int h) override {
        calls.push_back("window " + std::to_string(w) + "x" + std::to_string(h));
    }
    void RequestQuit() override { calls.push_back("quit"); }
    Lines calls;
};

TEST(App, OneFrameRunsItsPassesInOrder) {
    App app;
    Lines log;
    Scene& scene = app.GetScene();
    scene.CreateNode("camera").AddComponent<Camera>().GetNode().SetPosition({0, 0, -10});
    Node& button = scene.CreateNode("button");
    button.AddComponent<TapBox>();
    button.AddComponent<PressProbe>(log);
    auto& ticking = scene.CreateNode("ticking").AddComponent<LifecycleProbe>(log, "ticking");
    Node& doomed = scene.CreateNode("doomed");
    doomed.AddComponent<Freed>(log);
    app.Frame(0.0);  // the probe starts; nothing else is waiting yet
    app.Frame(0.0);
    log.clear();

    // Made after the settling frames, so its Start falls inside the measured frame.
    auto& late = scene.CreateNode("late").AddComponent<LifecycleProbe>(log, "late", false);
    // The node is destroyed during the update pass, yet its memory goes after the slow segment,
    // which is why "freed" comes last in the expected list.
    ticking.onUpdate = [&](float) { scene.Destroy(doomed); };
    app.GetScheduler().Start(EveryTick(log, "routine"));
    app.GetScheduler().Start(EveryTick(log, "slow"), {}, Segment::Slow);
    // Ten seconds is far longer than the measured frame, so the tween is still running when its
    // update is logged.
    app.Tweens().Value(0, 1, 10.0f, nullptr)->OnUpdate([&] { log.push_back("tween"); });
    app.MainThread().Post([&] { log.push_back("main"); });
    app.PushPointer({0, {540, 960}, PointerPhase::Down});
    // Drops the lines that creating the late probe has just written.
    log.clear();

    // A step of exactly one slow period makes the Slow segment tick within this single frame, so
    // all the passes show up in one log.
    app.Frame(App::kSlowPeriod);
    EXPECT_THAT(log, ElementsAre("main", "pointer", "late.Start", "ticking.Update", "routine", "tween",
                                 "slow", "freed"));
    (void)late;
}

TEST(App, ComponentMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    App app;
    Lines log;
    auto& maker = app.GetScene().CreateNode("maker").AddComponent<LifecycleProbe>(log, "maker");
    maker.onUpdate = [&](float) {
        // Without this guard the maker would add another node on each update.
        if (app.GetScene().Find("made") == nullptr) {
            app.GetScene().CreateNode("made").AddComponent<LifecycleProbe>(log, "made");
        }
    };
    app.Frame(0.02);
    app.Frame(0.02);
    // In the first frame the new node is created and enabled inside the maker's update, but does
    // not start. In the second, its Start comes before the maker's update, and its own first
    // update follows.
    EXPECT_THAT(
        log, ElementsAre("maker.OnCreate", "maker.OnEnable", "maker.Start", "maker.Update", "made.OnCreate",
                         "made.OnEnable", "made.Start", "maker.Update", "made.Update"));
}

struct SlowCase {
    double dt;
    double seconds;
    int ticks;
};

// GoogleTest finds this by name and uses it to describe the case in its output.
void PrintTo(const SlowCase& c, std::ostream* out) {
    *out << "dt " << c.dt << " for " << c.seconds << " s";
}

class AppSlowSegment : public ::testing::TestWithParam<SlowCase> {};

// Frames that do not divide 100 ms keep the Slow segment at 10 Hz; a hitch longer than a period gives one
// tick, not a burst.
TEST_P(AppSlowSegment, TicksTenTimesASecond) {
    const SlowCase c = GetParam();
    App app;
    Lines log;
    app.GetScheduler().Start(EveryTick(log, "slow"), {}, Segment::Slow);
    // Adding 0.5 rounds to the nearest whole frame, since a quotient such as 3.0 / (1.0 / 60.0)
    // may land just below 180 and would be cut to 179.
    const int frames = static_cast<int>(c.seconds / c.dt + 0.5);
    for (int i = 0; i < frames; ++i) {
        app.Frame(c.dt);
    }
    // One tick of slack allows for where the last period falls against the last frame.
    EXPECT_NEAR(static_cast<int>(log.size()), c.ticks, 1);
}

// With steps of 0.07 s, 2.8 s is 40 frames and 28 ticks. With steps of 0.25 s, 3 s is 12 frames,
// each longer than a period, so 12 ticks are expected and not 30.
INSTANTIATE_TEST_SUITE_P(FrameSteps, AppSlowSegment,
                         ::testing::Values(SlowCase{1.0 / 60.0, 3.0, 30}, SlowCase{1.0 / 144.0, 3.0, 30},
                                           SlowCase{1.0 / 30.0, 3.0, 30}, SlowCase{0.03, 3.0, 30},
                                           SlowCase{0.07, 2.8, 28}, SlowCase{0.25, 3.0, 12}));

TEST(App, SlowSegmentGetsTheScaledTimeOfItsFrames) {
    App app;
    app.SetTimeScale(0.5f);
    bool done = false;
    app.GetScheduler().Start(WaitThenMark(Wait::Seconds(1.0), done), {}, Segment::Slow);
    // At half speed, 1.9 s of frames is 0.95 s of scaled time, just short of the one-second wait.
    for (int i = 0; i < 114; ++i) {  // 1.9 s
        app.Frame(1.0 / 60.0);
    }
    EXPECT_FALSE(done);
    // Twelve more frames make 126, or 2.1 s, which is 1.05 s scaled. The margin on both sides of
    // the wait leaves room for the slow segment's coarse ticks.
    for (int i = 0; i < 12; ++i) {
        app.Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(done);
}

TEST(App, PauseAndQuitReachComponentsOncePerChange) {
    App app;
    RecordingHost host;
    app.SetHost(&host);
    Lines log;
    app.GetScene().CreateNode("a").AddComponent<LifecycleProbe>(log, "a", false);
    Node& hidden = app.GetScene().CreateNode("hidden");
    hidden.AddComponent<LifecycleProbe>(log, "hidden", false);
    // An inactive node's component must get no pause, resume or quit hook, so "hidden" is absent
    // from the expected log.
    hidden.SetActive(false);
    Lines events;
    app.OnPause.Add([&](bool paused) { events.push_back(paused ? "paused" : "resumed"); });
    app.OnQuit.Add([&] { events.push_back("quit"); });
    app.Frame(0.0);
    log.clear();

    app.Pause(true);
    // Repeating the current state must be silent; the same holds for the second Quit below.
    app.Pause(true);
    EXPECT_TRUE(app.IsPaused());
    app.Pause(false);
    app.Quit();
    app.Quit();
    EXPECT_THAT(log, ElementsAre("a.Pause", "a.Resume", "a.Quit"));
    EXPECT_THAT(events, ElementsAre("paused", "resumed", "quit"));
    EXPECT_TRUE(app.IsQuitting());

    app.OpenUrl("https://example.org/farm");
    app.SetWindowedResolution(800, 600);
    // The single "quit" shows that the repeated Quit did not reach the host twice either, and the
    // later lines that requests still pass while quitting.
    EXPECT_THAT(host.calls, ElementsAre("quit", "url https://example.org/farm", "window 800x600"));
}

TEST(App, RequestsWithoutAHostAreDropped) {
    App app;
    app.OpenUrl("https://example.org");
    app.SetWindowedResolution(10, 10);
    // There is nobody to ask for the quit, but the app still marks itself as quitting.
    app.Quit();
    EXPECT_TRUE(app.IsQuitting());
}

TEST(App, MainThreadWorkRunsAtTheStartOfTheNextFrame) {
    App app;
    Lines log;
    auto& probe = app.GetScene().CreateNode("probe").AddComponent<LifecycleProbe>(log, "probe");
    app.Frame(0.0);
    log.clear();
    probe.onUpdate = [&](float) {
        // Posted mid-frame: waits for the next one.
        app.MainThread().Post([&] { log.push_back("from update"); });
    };
    // Posts from another thread. The join makes sure the work is queued before the log is checked,
    // so the empty log proves that posting alone runs nothing.
    std::thread service([&] { app.MainThread().Post([&] { log.push_back("from service"); }); });
    service.join();
    EXPECT_THAT(log, IsEmpty());

    app.Frame(0.0);
    // Stops the probe from posting again, so the second frame has just the one item left from the
    // first.
    probe.onUpdate = nullptr;
    app.Frame(0.0);
    EXPECT_THAT(log, ElementsAre("from service", "probe.Update", "from update", "probe.Update"));
}

TEST(App, WorkPostedWhileDrainingWaitsForTheFollowingFrame) {
    App app;
    Lines log;
    // The inner post happens while the queue is being drained. If it ran in the same frame, work
    // that reposts itself could keep that frame from ending.
    app.MainThread().Post([&] {
        log.push_back("first");
        app.MainThread().Post([&] { log.push_back("second"); });
    });
    app.Frame(0.0);
    EXPECT_THAT(log, ElementsAre("first"));
    app.Frame(0.0);
    EXPECT_THAT(log, ElementsAre("first", "second"));
}

TEST(App, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    App app;
    bool scaled = false;
    bool real = false;
    bool afterCall = false;
    app.GetScheduler().Start(WaitThenMark(Wait::Seconds(0.5), scaled));
    app.GetScheduler().Start(WaitThenMark(Wait::RealSeconds(0.5), real));
    app.GetScheduler().After(0.5, [&] { afterCall = true; });
    Node& mover = app.GetScene().CreateNode("mover");
    app.Tweens().MoveLocalX(mover, 10.0f, 1.0f);
    Lines log;
    // Starts at a value no frame passes, so a final 0 proves that the update ran and was given a
    // zero delta.
    float updateDelta = -1.0f;
    app.GetScene().CreateNode("probe").AddComponent<LifecycleProbe>(log, "probe").onUpdate = [&](float dt) {
        updateDelta = dt;
    };

    app.SetTimeScale(0.0f);
    // Sixty frames make one second of real time, twice the length of the waits, so only the time
    // scale can hold the scaled ones back.
    for (int i = 0; i < 60; ++i) {
        app.Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_FALSE(afterCall);
    EXPECT_EQ(mover.LocalPosition().x, 0.0f);
    EXPECT_EQ(updateDelta, 0.0f);
    EXPECT_EQ(app.Time(), 0.0);
    // Sixty additions of 1/60 gather rounding error, hence the tolerance; scaled time was only
    // ever advanced by zero and can be compared exactly.
    EXPECT_NEAR(app.RealTimeSinceLaunch(), 1.0, 1e-9);

    app.SetTimeScale(1.0f);
    // Thirty-one frames are about 0.517 s, one frame more than the 0.5 s waits need, and leave the
    // one-second tween partway.
    for (int i = 0; i < 31; ++i) {
        app.Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(scaled);
    EXPECT_TRUE(afterCall);
    EXPECT_GT(mover.LocalPosition().x, 0.0f);
}

// A camera can join an existing node between frames without the node count changing.
TEST(App, FitsEveryCameraToTheScreenEachFrame) {
    App app;
    app.SetScreenSize(1536, 2048);
    Node& holder = app.GetScene().CreateNode("holder");
    // This frame runs before the camera exists, so the next one has to notice a camera added to a
    // node it already knew.
    app.Frame(0.0);
    auto& camera = holder.AddComponent<Camera>();
    app.Frame(0.0);
    EXPECT_EQ(camera.PixelWidth(), 1536);
    EXPECT_EQ(camera.PixelHeight(), 2048);

    app.SetScreenSize(2048, 1536);
    // No frame runs in between: a new screen size reaches existing cameras at once.
    EXPECT_EQ(camera.PixelWidth(), 2048);
    EXPECT_EQ(camera.PixelHeight(), 1536);
}

TEST(App, DestroyingTheAppRunsNoHooksAndStopsEverything) {
    Lines log;
    bool done = false;
    {
        App app;
        app.GetScene().CreateNode("a").AddComponent<LifecycleProbe>(log, "a");
        app.GetScheduler().Start(WaitThenMark(Wait::Seconds(1.0), done));
        app.Frame(0.0);
        // Cleared as the last step inside the scope, so whatever the log holds afterwards could
        // come only from the app's destruction. The log and the flag are declared outside to
        // outlive the app.
        log.clear();
    }
    EXPECT_THAT(log, IsEmpty());
    // The wait was still pending, and tearing the app down must drop the routine without resuming
    // it.
    EXPECT_FALSE(done);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Every launch must draw its own manager qualities, ids and shuffles; a fixed seed would repeat them.
TEST(App, AppsMadeWithoutASeedDrawDifferently) {
    App first;
    App second;
    // Both apps live side by side, so the test also rules out a seed that two apps of one process
    // would share.
    EXPECT_NE(first.GetRandom().Guid(), second.GetRandom().Guid());
    EXPECT_NE(SeededRandom::FreshSeed(), SeededRandom::FreshSeed());
}

}  // namespace
}  // namespace Engine
