/*
 * Drives an app on a simulated device and checks what the platform keeps, records and throws away.
 * Tests move time on with Frames, Advance or RunUntil, feed in taps, drags and keys, then read
 * back logs, sounds, animator calls and requests to the host. Device facts and the data folder
 * belong to the platform and outlast an app, while the scene, time scale and frame rate start anew
 * with Relaunch. While it lives, a HeadlessPlatform also stands behind the static DateTime::Now()
 * and Log calls, so tests can use those directly.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/TapBox.h"
#include "engine/scheduler/Wait.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/time/ManualWallClock.h"

namespace Headless {
namespace {

using Engine::App;
using Engine::DateTime;
using Engine::Key;
using Engine::Node;
using Engine::TimeSpan;
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// Holds the save like the game does: written on Sync, and on quit.
class SaveKeeper : public Engine::Component {
public:
    explicit SaveKeeper(const std::filesystem::path& folder) : file(folder, "quillofarm") {}
    Engine::KeyValueFile file;

protected:
    // Runs on a graceful relaunch but not on CrashWithoutSync, which is the difference the first
    // relaunch test rests on.
    void OnAppQuit() override { file.Sync(); }
};

// Handed to Relaunch as the scene builder, so each new app opens the same file in the same folder
// and finds what the last one wrote.
void BuildSaveScene(App& app) {
    app.GetScene().CreateNode("save").AddComponent<SaveKeeper>(app.PersistentDataPath());
}

// Needs BuildSaveScene to have run for the current app. The reference belongs to that app's scene,
// so fetch it again after each relaunch.
Engine::KeyValueFile& SaveOf(HeadlessPlatform& platform) {
    return platform.App().GetScene().Find("save")->GetComponent<SaveKeeper>()->file;
}

// Counts its updates and hears pause and quit.
class Probe : public Engine::Component {
public:
    explicit Probe(Lines& log) : _log(log) {}
    int updates = 0;
    bool WantsFrame() const override { return true; }

protected:
    void OnFrame(float) override { ++updates; }
    void OnAppPause(bool paused) override { _log.push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { _log.push_back("quit"); }

private:
    Lines& _log;
};

// Logs the pointer events of its node.
class Target : public Engine::Component {
public:
    explicit Target(Lines& log) : _log(log) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const Engine::PointerEventData&) override { Write("enter"); }
    void OnPointerClick(const Engine::PointerEventData&) override { Write("click"); }

private:
    // Puts the node's name before the event, as in "tree.click", so that one shared log shows the
    // order of events across several nodes.
    void Write(const char* event) { _log.push_back(GetNode().Name() + "." + event); }
    Lines& _log;
};

// Stands at z -10, back from the z 0 plane on which AddTarget places its nodes.
Engine::Camera& AddCamera(App& app, const char* name = "camera") {
    Node& node = app.GetScene().CreateNode(name);
    node.SetPosition({0, 0, -10});
    return node.AddComponent<Engine::Camera>();
}

Node& AddTarget(App& app, const std::string& name, Vector2 at, Lines& log) {
    Node& node = app.GetScene().CreateNode(name);
    node.SetPosition({at.x, at.y, 0});
    node.AddComponent<Engine::TapBox>();
    node.AddComponent<Target>(log);
    return node;
}

// The coroutine keeps its own copy of seconds but only a reference to flag, so the caller's
// variable has to live until the wait is over.
Engine::Routine SetAfter(double seconds, bool& flag) {
    co_await Engine::Wait::Seconds(seconds);
    flag = true;
}

TEST(HeadlessPlatform, RelaunchKeepsWhatWasSyncedAndACrashLosesTheRest) {
    HeadlessPlatform platform;
    platform.Relaunch(BuildSaveScene);
    SaveOf(platform).Save("coins", 5);
    ASSERT_TRUE(SaveOf(platform).Sync());
    // Held in memory only: running frames does not sync it and the crash runs no quit hook, so the
    // next app does not find this key.
    SaveOf(platform).Save("gems", 3);
    platform.Frames(3);

    platform.CrashWithoutSync();
    EXPECT_FALSE(platform.HasApp());
    // Between a crash and the next Relaunch there is no app to hand out, so App() throws. HasApp()
    // is the way to ask without an exception.
    EXPECT_THROW(platform.App(), std::logic_error);
    platform.Frames(3);  // time passes with no app
    platform.Relaunch(BuildSaveScene);
    EXPECT_EQ(SaveOf(platform).Load<int>("coins"), 5);
    EXPECT_FALSE(SaveOf(platform).HasKey("gems"));

    // A graceful relaunch runs the quit hooks, and the game saves there.
    SaveOf(platform).Save("gems", 4);
    platform.Relaunch(BuildSaveScene);
    EXPECT_EQ(SaveOf(platform).Load<int>("gems"), 4);
    // Relaunching quits the old app but does not count as a quit request, unlike Quit on the
    // platform or on the app.
    EXPECT_EQ(platform.QuitRequests(), 0);
    EXPECT_TRUE(std::filesystem::exists(platform.DataFolder() / "quillofarm"));
}

TEST(HeadlessPlatform, RelaunchStartsAFreshAppOnTheSameDevice) {
    HeadlessPlatform platform;
    platform.SetScreenSize(1536, 2048);
    platform.SetDeviceModel("Tablet");
    // Time scale and target frame rate belong to the app, unlike the screen size and model above,
    // so the relaunch brings them back to 1 and 60.
    platform.SetTimeScale(2.0f);
    platform.App().SetTargetFrameRate(30);
    Lines log;
    platform.App().GetScene().CreateNode("old scene").AddComponent<Probe>(log);
    platform.Frames(10);

    bool built = false;
    // The builder is called with the device facts and the data folder already in place, so a scene
    // may read them while it is being built.
    platform.Relaunch([&](App& app) {
        built = true;
        EXPECT_EQ(app.Screen().width, 1536);
        EXPECT_EQ(app.Device().model, "Tablet");
        EXPECT_EQ(app.PersistentDataPath(), platform.DataFolder());
    });
    EXPECT_TRUE(built);
    // The old app hears a pause and then a quit. That pause must not carry over into the sounds of
    // the new app, which the next check covers.
    EXPECT_THAT(log, ElementsAre("pause", "quit"));
    EXPECT_FALSE(platform.Sounds().IsPaused());
    EXPECT_EQ(platform.App().RealTimeSinceLaunch(), 0.0);
    EXPECT_EQ(platform.App().TimeScale(), 1.0f);
    EXPECT_EQ(platform.FrameRate(), 60);
    EXPECT_EQ(platform.App().GetScene().NodeCount(), 0u);
}

TEST(HeadlessPlatform, PauseAndQuitStopTheFramesButNotTheWallClock) {
    HeadlessPlatform platform;
    Lines log;
    auto& probe = platform.App().GetScene().CreateNode("probe").AddComponent<Probe>(log);
    platform.Frames(2);
    const DateTime start = platform.Now();

    platform.Pause(true);
    EXPECT_TRUE(platform.Sounds().IsPaused());
    // An hour passes on the wall clock while paused, yet no frame reaches the probe and its count
    // stays at 2.
    platform.Advance(3600);
    EXPECT_EQ(probe.updates, 2);
    EXPECT_EQ(platform.Now(), start + TimeSpan::FromHours(1));
    platform.Pause(false);
    EXPECT_FALSE(platform.Sounds().IsPaused());
    platform.Frames(1);
    EXPECT_EQ(probe.updates, 3);

    // Quitting a running app this way logs "quit" alone, without the "pause" that a relaunch sends
    // first.
    platform.Quit();
    platform.Frames(5);
    EXPECT_EQ(probe.updates, 3);
    EXPECT_FALSE(platform.IsRunning());
    EXPECT_EQ(platform.QuitRequests(), 1);
    EXPECT_THAT(log, ElementsAre("pause", "resume", "quit"));
}

TEST(HeadlessPlatform, AdvanceRunsWholeFramesAndAShortLastOne) {
    struct Case {
        double seconds;
        double dt;
        long frames;
    };
    // The frame count is seconds / dt rounded up: 0.1 by 0.03 gives three full frames and one of
    // 0.01, and 2.5 by 1.0 ends with a frame of 0.5. An exact fit such as 0.05 by 1/60 must stay
    // at 3, so a rounding remainder may not add a tiny fourth frame. Zero seconds run no frame at
    // all.
    const Case cases[] = {
        {1.0, 1.0 / 60.0, 60}, {0.1, 0.03, 4}, {0.05, 1.0 / 60.0, 3}, {2.5, 1.0, 3}, {0, 0.1, 0}};
    for (const Case& c : cases) {
        // A new platform for each case, so that frame count and launch time both start from zero.
        HeadlessPlatform platform;
        platform.Advance(c.seconds, c.dt);
        EXPECT_EQ(platform.App().Clock().FrameCount(), c.frames) << c.seconds << " by " << c.dt;
        EXPECT_NEAR(platform.App().RealTimeSinceLaunch(), c.seconds, 1e-12) << c.seconds << " by " << c.dt;
    }
}

TEST(HeadlessPlatform, RunUntilStopsWhenThePredicateHoldsOrTimeIsUp) {
    HeadlessPlatform platform;
    App& app = platform.App();
    bool flag = false;
    app.GetScheduler().Start(SetAfter(2.5, flag));
    EXPECT_TRUE(platform.RunUntil([&] { return flag; }, 5.0));
    // The stop may come up to one frame after 2.5 seconds, since the flag can only change while a
    // frame runs. The 1e-6 on both sides allows for rounding in the summed frame times.
    EXPECT_GE(app.RealTimeSinceLaunch(), 2.5 - 1e-6);
    EXPECT_LT(app.RealTimeSinceLaunch(), 2.5 + HeadlessPlatform::kFrame + 1e-6);

    const double before = app.RealTimeSinceLaunch();
    // 0.3 does not divide 1.0, so after three steps the last one has to be cut to 0.1, or the wait
    // would end at 1.2.
    EXPECT_FALSE(platform.RunUntil([] { return false; }, 1.0, 0.3));
    EXPECT_NEAR(app.RealTimeSinceLaunch() - before, 1.0, 1e-9);

    const auto frames = app.Clock().FrameCount();
    // The predicate is asked before the first frame, so one that already holds costs no time.
    EXPECT_TRUE(platform.RunUntil([] { return true; }, 1.0));
    EXPECT_EQ(app.Clock().FrameCount(), frames);
}

TEST(HeadlessPlatform, WallClockFollowsPlayAndCanBeSetAndShifted) {
    const DateTime start(2027, 5, 1, 8, 30, 0);
    HeadlessOptions options;
    options.now = start;
    HeadlessPlatform platform(options);
    EXPECT_EQ(DateTime::Now(), start);

    platform.Frames(600);  // ten seconds of 1/60 s frames, without rounding drift
    // Compared exactly: a small error in each of the 600 frames would add up and show here.
    EXPECT_EQ(DateTime::Now(), start + TimeSpan::FromSeconds(10));

    const DateTime later(2027, 5, 3, 0, 0, 0);
    platform.SetNow(later);
    EXPECT_EQ(DateTime::Now(), later);
    platform.ShiftNow(TimeSpan::FromHours(3));
    platform.Advance(0.5);
    EXPECT_EQ(DateTime::Now(), later + TimeSpan::FromHours(3) + TimeSpan::FromMilliseconds(500));
    // A shift is relative to where the clock stands, so the half second played since the last
    // shift is kept.
    platform.ShiftNow(-TimeSpan::FromDays(1));
    EXPECT_EQ(DateTime::Now(),
              later - TimeSpan::FromDays(1) + TimeSpan::FromHours(3) + TimeSpan::FromMilliseconds(500));

    // Cut off from the frames, the clock stands still although five more seconds are played.
    platform.SetWallClockFollowsFrames(false);
    const DateTime frozen = DateTime::Now();
    platform.Advance(5);
    EXPECT_EQ(DateTime::Now(), frozen);
}

TEST(HeadlessPlatform, PutsTheClockAndLogSinkBackWhenItGoes) {
    const DateTime outer(2001, 2, 3);
    // A known clock and sink go in before the platform is made, so the test can tell whether its
    // destructor puts back exactly these.
    auto previousClock = DateTime::SetClockSource(std::make_shared<Engine::ManualWallClock>(outer));
    Lines outside;
    auto previousSink =
        Engine::Log::SetSink([&](Engine::LogLevel, std::string_view line) { outside.emplace_back(line); });
    {
        HeadlessOptions options;
        // With echo on, a line is recorded and also passed to the sink that was there before. With
        // echo off it is only recorded, which is why LogLines holds two lines here while "kept"
        // never reaches the outer list.
        options.echoLog = true;
        HeadlessPlatform platform(options);
        EXPECT_NE(DateTime::Now(), outer);
        Engine::Log::Info("echoed");
        platform.Log().SetEcho(false);
        Engine::Log::Info("kept");
        EXPECT_EQ(platform.LogLines().size(), 2u);
    }
    EXPECT_EQ(DateTime::Now(), outer);
    Engine::Log::Info("after");
    EXPECT_THAT(outside, ElementsAre("echoed", "after"));
    // The sink writes to the local list by reference, so it has to be replaced before the test
    // returns. Clock and sink are shared by the whole process, and later tests would otherwise
    // inherit them.
    Engine::Log::SetSink(std::move(previousSink));
    DateTime::SetClockSource(std::move(previousClock));
}

TEST(HeadlessPlatform, RecordsLogLinesInOrderWithTheirLevels) {
    HeadlessPlatform platform;
    Engine::Log::Info("Loading farm");
    Engine::Log::Warning("Missing sprite \"cow\"");
    Engine::Log::Error("Save failed ");
    const std::vector<LogLine> lines = platform.LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].level, Engine::LogLevel::Warning);
    // The trailing space stays, so lines are stored as logged and not trimmed.
    EXPECT_EQ(lines[2].text, "Save failed ");
    // HasLogLine looks for a part of the text at any level, while Log().Has also compares the
    // level: "Save" is found among the errors but not among the infos.
    EXPECT_TRUE(platform.HasLogLine("sprite \"cow"));
    EXPECT_TRUE(platform.Log().Has(Engine::LogLevel::Error, "Save"));
    EXPECT_FALSE(platform.Log().Has(Engine::LogLevel::Info, "Save"));
    platform.ClearLogLines();
    EXPECT_FALSE(platform.HasLogLine("Loading"));
}

TEST(HeadlessPlatform, RecordersKeepTheirNewestEntriesWithinTheLimit) {
    HeadlessPlatform platform;
    App& app = platform.App();
    auto& speaker = app.GetScene().CreateNode("speaker").AddComponent<Engine::AudioSource>();
    platform.SetRecordLimit(8);
    for (int i = 0; i < 20; ++i) {
        Engine::Log::Info("line " + std::to_string(i));
        speaker.PlayOneShot("clip " + std::to_string(i), 1.0f);
    }
    // Past the limit the older entries go down to half of it: what stays is the newest, in order.
    const std::vector<LogLine> lines = platform.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 8u);
    EXPECT_EQ(lines.back().text, "line 19");
    EXPECT_EQ(lines.front().text, "line " + std::to_string(20 - lines.size()));
    const auto& played = platform.Sounds().Played();
    ASSERT_FALSE(played.empty());
    EXPECT_LE(played.size(), 8u);
    EXPECT_EQ(played.back().clip, "clip 19");
    EXPECT_EQ(played.front().clip, "clip " + std::to_string(20 - played.size()));
    EXPECT_FALSE(platform.HasLogLine("line 3"));
}

TEST(HeadlessPlatform, RecordsSoundsAndAnimatorCallsOfComponentsMadeAnyTime) {
    HeadlessPlatform platform;
    App& app = platform.App();
    auto& music = app.GetScene().CreateNode("music").AddComponent<Engine::AudioSource>();
    music.clip = "theme";
    music.loop = true;
    music.playOnStart = true;
    // The clip starts during this frame and not when playOnStart is set, so the fields above have
    // to be filled in first.
    platform.Frames(1);
    music.SetVolume(0.5f);
    music.PlayOneShot("coin", 0.5f);
    EXPECT_TRUE(platform.Sounds().IsLooping("theme"));
    EXPECT_FLOAT_EQ(platform.Sounds().LoopVolume("theme"), 0.5f);
    ASSERT_EQ(platform.Sounds().Played().size(), 2u);
    const PlayedSound& coin = platform.Sounds().Played()[1];
    EXPECT_EQ(coin.clip, "coin");
    EXPECT_TRUE(coin.oneShot);
    // A one-shot is recorded with its own volume times that of its source: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(coin.volume, 0.25f);
    EXPECT_TRUE(platform.Sounds().Played()[0].loop);
    music.Stop();
    EXPECT_FALSE(platform.Sounds().IsLooping("theme"));
    // Stopping ends the loop but does not take its entry out of the record.
    EXPECT_EQ(platform.Sounds().CountOf("theme"), 1);

    auto& chest = app.GetScene().CreateNode("chest").AddComponent<Engine::Animator>();
    chest.AddState("Idle", 1.0f);
    chest.AddState("Open", 0.5f);
    chest.SetTrigger("Open");
    chest.SetBool("busy", true);
    EXPECT_TRUE(platform.HasAnimatorCall("chest", "SetTrigger", "Open"));
    // A bool is recorded as name and value in one text, a trigger by its name alone.
    EXPECT_TRUE(platform.HasAnimatorCall("chest", "SetBool", "busy=true"));
    EXPECT_FALSE(platform.HasAnimatorCall("chest", "SetTrigger", "Close"));
    // Adding states is not recorded; only the trigger and the bool count.
    ASSERT_EQ(platform.AnimatorCalls().size(), 2u);
    EXPECT_EQ(platform.AnimatorCalls()[0].animator.Get(), &chest);
    platform.ClearAnimatorCalls();
    EXPECT_THAT(platform.AnimatorCalls(), IsEmpty());
}

TEST(HeadlessPlatform, RecordsHostRequestsAndAppliesWindowSizes) {
    HeadlessPlatform platform;
    App& app = platform.App();
    auto& camera = AddCamera(app);
    app.OpenUrl("https://example.org/quillo");
    app.SetWindowedResolution(1280, 720);
    EXPECT_THAT(platform.OpenedUrls(), ElementsAre("https://example.org/quillo"));
    EXPECT_THAT(platform.ResolutionRequests(), ElementsAre(ResolutionRequest{1280, 720}));
    // The new size holds at once for the screen and for a camera that already exists, with no
    // frame run in between.
    EXPECT_EQ(app.Screen().width, 1280);
    EXPECT_EQ(camera.PixelHeight(), 720);
    app.Quit();
    EXPECT_EQ(platform.QuitRequests(), 1);
}

TEST(HeadlessPlatform, CountsLiveTweensRoutinesAndTheFrameRate) {
    HeadlessPlatform platform;
    App& app = platform.App();
    Node& node = app.GetScene().CreateNode("node");
    app.Tweens().MoveLocalX(node, 1.0f, 0.5f);
    app.Tweens().Scale(node, 2.0f, 1.0f);
    bool flag = false;
    app.GetScheduler().Start(SetAfter(0.75, flag));
    app.SetTargetFrameRate(30);
    EXPECT_EQ(platform.LiveTweens(), 2);
    EXPECT_EQ(platform.RunningRoutines(), 1);
    EXPECT_EQ(platform.FrameRate(), 30);
    // At 0.6 seconds the half second move is over and the one second scale still runs. The next
    // 0.5 brings the time to 1.1, past the end of the scale and of the 0.75 second routine.
    platform.Advance(0.6);
    EXPECT_EQ(platform.LiveTweens(), 1);
    platform.Advance(0.5);
    EXPECT_EQ(platform.LiveTweens(), 0);
    EXPECT_EQ(platform.RunningRoutines(), 0);
}

TEST(HeadlessPlatform, TapAimsThroughTheFrontmostCameraThatDrawsTheNode) {
    HeadlessPlatform platform;
    App& app = platform.App();
    auto& world = AddCamera(app, "world");
    // Its own zoom makes this camera map a point to other pixels than the ui camera does, so
    // aiming through the wrong one misses.
    world.orthographicSize = 10.0f;
    auto& ui = AddCamera(app, "ui");
    ui.depth = 5;
    // The ui camera is in front by depth but draws the UI layer alone. The tree therefore has to
    // be aimed at through the world camera behind it, and the button through this one.
    ui.cullingMask = Engine::LayerMask::GetMask({"UI"});
    Lines log;
    Node& tree = AddTarget(app, "tree", {4, 4}, log);
    Node& button = AddTarget(app, "button", {-1, -2}, log);
    button.SetLayer(Engine::LayerMask::NameToLayer("UI"));

    EXPECT_EQ(platform.ScreenPointOf(tree), world.WorldToScreenPoint({4, 4, 10}).XY());
    EXPECT_EQ(platform.ScreenPointOf(button), ui.WorldToScreenPoint({-1, -2, 10}).XY());
    platform.Tap(tree);
    platform.Tap(button);
    EXPECT_THAT(log, ElementsAre("tree.enter", "tree.click", "button.enter", "button.click"));

    // Aimed through a camera that does not draw it, the tap lands somewhere else.
    log.clear();
    platform.Tap(tree, &ui);
    EXPECT_THAT(log, IsEmpty());

    // The one camera left does not draw the tree, so there is no point to aim at and Tap throws
    // instead of missing silently.
    world.SetEnabled(false);
    EXPECT_THROW(platform.Tap(tree), std::logic_error);
}

TEST(HeadlessPlatform, DragAndSwipeMoveAFingerOverTime) {
    HeadlessPlatform platform;
    App& app = platform.App();
    AddCamera(app);
    Lines log;
    std::vector<const Node*> path;
    for (int i = 0; i < 4; ++i) {
        // The cells zigzag through {-3, 0}, {-1, 1}, {1, 0} and {3, 1}, so the finger has to visit
        // each in turn; a straight line from first to last would not pass through their centres.
        path.push_back(&AddTarget(app, "cell" + std::to_string(i), {-3.0f + 2.0f * i, 1.0f * (i % 2)}, log));
    }
    Lines gestures;
    float ageAtUp = 0.0f;
    app.Touch().OnFingerUp.Add([&](Engine::Finger& f) { ageAtUp = f.age; });
    app.Touch().OnFingerSwipe.Add([&](Engine::Finger&) { gestures.push_back("swipe"); });
    app.Touch().OnFingerTap.Add([&](Engine::Finger&) { gestures.push_back("tap"); });

    const auto frames = app.Clock().FrameCount();
    // Half a second is 30 frames at 60 a second, and the whole gesture takes one more, yet the
    // finger's age on release is still 0.5. The move is long enough to count as a swipe, and then
    // no tap is reported.
    platform.Drag({100, 100}, {900, 100}, 0.5);
    EXPECT_EQ(app.Clock().FrameCount() - frames, 31);
    EXPECT_NEAR(ageAtUp, 0.5f, 1e-4f);
    EXPECT_THAT(gestures, ElementsAre("swipe"));

    platform.SwipeOver(path, 0.4);
    // Pressed on the first cell and released on the last: no click anywhere.
    EXPECT_THAT(log, ElementsAre("cell0.enter", "cell1.enter", "cell2.enter", "cell3.enter"));
    // The gesture lifts its finger at the end, so none is left down to disturb the next one.
    EXPECT_TRUE(app.Touch().Fingers().empty());
}

TEST(HeadlessPlatform, KeysPressForOneFrameOrHold) {
    HeadlessPlatform platform;
    Lines frames;
    Engine::Keyboard& keys = platform.App().Keys();
    // An interval of zero runs the callback once a frame, so the list gets one entry for each
    // frame, and an empty one when nothing happens to the key.
    platform.App().GetScheduler().Every(0.0, [&] {
        frames.push_back(std::string(keys.WasPressedThisFrame(Key::Escape) ? "pressed" : "") +
                         (keys.IsDown(Key::Escape) ? "down" : "") +
                         (keys.WasReleasedThisFrame(Key::Escape) ? "released" : ""));
    });
    // PressKey runs two frames by itself, one with the key down and one that shows the release.
    // The empty third entry comes from Frames(1).
    platform.PressKey(Key::Escape);
    platform.Frames(1);
    // Key changes the state and leaves the frames to the caller. The press is seen in the first of
    // the two, and after that the key only counts as down.
    platform.Key(Key::Escape, true);
    platform.Frames(2);
    EXPECT_THAT(frames, ElementsAre("presseddown", "released", "", "presseddown", "down"));
}

TEST(HeadlessPlatform, DeviceFactsReachTheAppAndSurviveRelaunches) {
    HeadlessPlatform platform;
    platform.SetScreenSize(1440, 3120);
    platform.SetDpi(560.0f);
    platform.SetCutouts({{600, 3000, 240, 120}});
    platform.SetApiLevel(33);
    platform.SetDeviceModel("Pixel-ish");
    platform.SetSystemMemoryMb(3072);
    platform.SetTotalDiskMb(32768);
    platform.SetDevelopmentBuild(true);
    platform.SetAndroidStore(true);
    platform.ConfigureDevice([](Engine::DeviceInfo& d) { d.deviceLanguage = "de"; });
    // The first pass checks the app that was already running when the facts were set, the second
    // the one started by Relaunch. Passing nullptr starts it without a scene builder.
    for (int launch = 0; launch < 2; ++launch) {
        const App& app = platform.App();
        EXPECT_EQ(app.Screen().width, 1440);
        EXPECT_EQ(app.Screen().nativeHeight, 3120);
        EXPECT_FLOAT_EQ(app.Screen().dpi, 560.0f);
        ASSERT_EQ(app.Screen().cutouts.size(), 1u);
        EXPECT_FLOAT_EQ(app.Screen().cutouts[0].y, 3000.0f);
        EXPECT_EQ(app.Device().apiLevel, 33);
        EXPECT_EQ(app.Device().model, "Pixel-ish");
        EXPECT_EQ(app.Device().systemMemoryMb, 3072);
        EXPECT_EQ(app.Device().totalDiskMb, 32768);
        EXPECT_TRUE(app.Device().developmentBuild);
        EXPECT_TRUE(app.Device().androidStore);
        EXPECT_EQ(app.Device().deviceLanguage, "de");
        platform.Relaunch(nullptr);
    }
}

TEST(TempDataFolder, IsFreshAndGoesWithItsContents) {
    std::filesystem::path kept;
    {
        TempDataFolder a;
        TempDataFolder b;
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(std::filesystem::is_directory(a.Path()));
        EXPECT_TRUE(std::filesystem::is_empty(a.Path()));
        // equivalent compares the directories themselves and not their spelling, so a link or a
        // trailing slash in the system's temporary path does not matter.
        EXPECT_TRUE(
            std::filesystem::equivalent(a.Path().parent_path(), std::filesystem::temp_directory_path()));
        std::filesystem::create_directories(a.Path() / "sub");
        std::ofstream(a.Path() / "sub" / "file") << "x";
        kept = a.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(HeadlessPlatform, UsesTheGivenDataFolderAndLeavesItInPlace) {
    TempDataFolder root;
    // Not created here, so finding it at the end shows that the platform made it and did not
    // remove it. The outer temporary folder clears it away afterwards.
    const std::filesystem::path folder = root.Path() / "player";
    std::filesystem::path own;
    {
        HeadlessOptions options;
        options.dataFolder = folder;
        HeadlessPlatform given(options);
        EXPECT_EQ(given.DataFolder(), folder);
        EXPECT_EQ(given.App().PersistentDataPath(), folder);
        HeadlessPlatform fresh;
        // The path is copied out because the platform that owns this folder removes it at the end
        // of the block.
        own = fresh.DataFolder();
        EXPECT_TRUE(std::filesystem::is_directory(own));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(own));
}

}  // namespace
}  // namespace Headless
