#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/AppHost.h"
#include "engine/app/DeviceInfo.h"
#include "engine/app/ScreenInfo.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"
#include "engine/time/DateTime.h"
#include "engine/time/ManualWallClock.h"
#include "engine/time/TimeSpan.h"
#include "platform/headless/AnimatorCall.h"
#include "platform/headless/HeadlessOptions.h"
#include "platform/headless/LogLine.h"
#include "platform/headless/LogRecorder.h"
#include "platform/headless/RecordLimit.h"
#include "platform/headless/ResolutionRequest.h"
#include "platform/headless/SoundRecorder.h"
#include "platform/headless/TempDataFolder.h"

namespace Engine {
class Camera;
class Node;
}  // namespace Engine

namespace Headless {

// The test back end: runs one Engine::App on virtual time with scripted input and device facts, and
// records what the game asks of the device (sounds, animator calls, links, window sizes, quits, log lines).
//
// While it lives it owns two process-wide seams: DateTime's clock source (a manual clock) and the log
// sink; both go back to what they were when it dies. Frames run only while the app is alive, not paused
// and not quitting, as on a phone; the wall clock moves either way. Destroying the platform drops the app
// without pause or quit hooks. Haptics are recorded by the haptics service's scripted fake once the game's
// services have one, not here.
class HeadlessPlatform final : public Engine::AppHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessPlatform(HeadlessOptions options = {});
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    ~HeadlessPlatform() override;

    // Throws std::logic_error after CrashWithoutSync until the next Relaunch.
    Engine::App& App();
    bool HasApp() const { return _app != nullptr; }
    bool IsRunning() const;
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    // Clocks. dt is the real time of each frame.
    void Frames(int count, double dt = kFrame);
    // Whole frames of dt, the last one shortened so that exactly `seconds` pass.
    void Advance(double seconds, double dt = kFrame);
    // Checks before every frame; false when maxSeconds passed without the predicate holding.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds, double dt = kFrame);
    void SetTimeScale(float scale);
    Engine::DateTime Now() const { return _clock->Now(); }
    void SetNow(Engine::DateTime now);
    void ShiftNow(Engine::TimeSpan span);
    void SetWallClockFollowsFrames(bool follow) { _wallClockFollowsFrames = follow; }

    // Lifecycle.
    void Pause(bool paused);
    void Quit();
    // Every launch gets a fixed random source, kFirstSeed for the first and one more for each relaunch, so
    // runs repeat while two sessions on one data folder still draw differently.
    static constexpr std::uint32_t kFirstSeed = 20261227u;
    // Ends the app as a player closing the game would (pause, then quit, hooks as the app runs them; no
    // quit request is recorded for it), then starts a new one on the same data folder and device and hands
    // it to buildScene.
    void Relaunch(const std::function<void(Engine::App&)>& buildScene);
    // Drops the app at once: no pause or quit hook runs, so nothing is saved that was not synced.
    void CrashWithoutSync();

    // Input, in screen pixels from the bottom-left; events reach the app at the next frame.
    void PointerDown(int id, Engine::Vector2 pixels);
    void PointerMove(int id, Engine::Vector2 pixels);
    void PointerUp(int id, Engine::Vector2 pixels);
    // Where a node (its collider's centre when it has one) shows on screen through a camera: the one
    // given, else the frontmost active camera that draws the node's layer. Throws std::logic_error when
    // no camera draws it.
    Engine::Vector2 ScreenPointOf(const Engine::Node& node, const Engine::Camera* through = nullptr);
    // Down over the node for one frame, up the next.
    void Tap(const Engine::Node& node, const Engine::Camera* through = nullptr);
    // Down at from, a move each frame along the line, up at to after about `seconds`.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, double seconds, int id = 0);
    // One stroke through the nodes in order, passing over each one's point, in about `seconds`.
    void SwipeOver(const std::vector<const Engine::Node*>& nodes, double seconds);
    void Key(Engine::Key key, bool down);
    // Down this frame, up the next.
    void PressKey(Engine::Key key);

    // Device facts; they carry over relaunches.
    void SetScreenSize(int width, int height);
    void SetDpi(float dpi);
    void SetCutouts(std::vector<Engine::PixelRect> cutouts);
    void SetApiLevel(int apiLevel);
    void SetDeviceModel(std::string model);
    void SetSystemMemoryMb(int megabytes);
    void SetTotalDiskMb(int megabytes);
    void SetDevelopmentBuild(bool development);
    void SetAndroidStore(bool android);
    void ConfigureDevice(const std::function<void(Engine::DeviceInfo&)>& change);
    const Engine::ScreenInfo& Screen() const { return _screen; }
    const Engine::DeviceInfo& Device() const { return _device; }

    // Recorders; they carry over relaunches. Each keeps its newest entries within a limit (a long run's
    // memory stays flat); SetRecordLimit changes it for all of them.
    void SetRecordLimit(std::size_t entries);
    SoundRecorder& Sounds() { return _sounds; }
    const std::vector<AnimatorCall>& AnimatorCalls() const { return _animatorCalls; }
    bool HasAnimatorCall(std::string_view node, std::string_view call, std::string_view arg) const;
    void ClearAnimatorCalls() { _animatorCalls.clear(); }
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    const std::vector<ResolutionRequest>& ResolutionRequests() const { return _resolutionRequests; }
    int QuitRequests() const { return _quitRequests; }
    std::vector<LogLine> LogLines() const { return _log.Lines(); }
    bool HasLogLine(std::string_view substring) const { return _log.Has(substring); }
    void ClearLogLines() { _log.Clear(); }
    LogRecorder& Log() { return _log; }
    int FrameRate() const;
    int LiveTweens() const;
    int RunningRoutines() const;

    // Engine::AppHost. A windowed resolution is applied as the new screen size, as a desktop window would.
    void OpenUrl(std::string_view url) override;
    void SetWindowedResolution(int width, int height) override;
    void RequestQuit() override { ++_quitRequests; }

private:
    void Launch();
    void Step(double dt);
    void SyncWallClock();
    void ApplyDevice();
    Engine::App& RequireApp(const char* what);
    const Engine::Camera* CameraFor(const Engine::Node& node) const;

    // The folder outlives everything that may write into it.
    std::optional<TempDataFolder> _tempFolder;
    std::filesystem::path _dataFolder;
    LogRecorder _log;
    std::shared_ptr<Engine::ManualWallClock> _clock;
    std::shared_ptr<const Engine::WallClock> _previousClock;
    // The wall clock reads _wallBase plus the frame time since, kept as whole ticks and a fraction so that
    // a day of 1/60 s frames neither rounds each frame to a tick nor drifts.
    Engine::DateTime _wallBase;
    std::int64_t _wallTicks = 0;
    double _wallFraction = 0.0;
    bool _wallClockFollowsFrames = true;
    Engine::ScreenInfo _screen;
    Engine::DeviceInfo _device;
    SoundRecorder _sounds;
    std::vector<AnimatorCall> _animatorCalls;
    std::size_t _recordLimit = kDefaultRecordLimit;
    std::vector<std::string> _openedUrls;
    std::vector<ResolutionRequest> _resolutionRequests;
    int _quitRequests = 0;
    // Counts launches so each relaunch draws its own fixed sequence, as a device's next launch would.
    std::uint32_t _launches = 0;
    std::unique_ptr<Engine::App> _app;
};

}  // namespace Headless
