#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/AppHost.h"
#include "engine/app/DeviceInfo.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/app/ScreenInfo.h"
#include "engine/events/Event.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/PointerSample.h"
#include "engine/input/TouchInput.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

// One running game: the scene and the services its components use, stepped one frame at a time by a back end.
//
// Frame order: service work posted to the main thread, pointer and touch events, OnStart hooks, OnFrame,
// the scheduler's Update segment, tweens, the Slow segment (10 Hz), deferred destroys.
class App {
public:
    static constexpr double kSlowPeriod = 0.1;
    // Frame times summed in floating point fall a hair short of the period they add up to.
    static constexpr double kSlowSlack = 1e-6;

    App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // The app that owns a scene (null for a scene that no app runs).
    static App* Of(const Scene& scene);
    static App* Of(const Component& component);

    Scene& GetScene() { return *_scene; }
    Scheduler& GetScheduler() { return _scheduler; }
    TweenManager& Tweens() { return _tweens; }
    TouchInput& Touch() { return _touch; }
    Keyboard& Keys() { return _keys; }
    const FrameClock& Clock() const { return _clock; }
    // Seeded afresh for every app; a reproducible run or a test sets its own source.
    Random& GetRandom() { return *_random; }
    void SetRandom(std::unique_ptr<Random> random);
    MainThreadQueue& MainThread() { return _mainThread; }

    ScreenInfo& Screen() { return _screen; }
    const ScreenInfo& Screen() const { return _screen; }
    void SetScreenSize(int width, int height);
    DeviceInfo& Device() { return _device; }
    const DeviceInfo& Device() const { return _device; }

    void SetHost(AppHost* host) { _host = host; }
    void SetPersistentDataPath(std::filesystem::path path) { _dataPath = std::move(path); }
    const std::filesystem::path& PersistentDataPath() const { return _dataPath; }

    void PushPointer(const PointerSample& sample) { _pointerQueue.push_back(sample); }

    // Runs one frame after realDelta seconds of real time.
    void Frame(double realDelta);

    void Pause(bool paused);
    bool IsPaused() const { return _paused; }
    void Quit();
    bool IsQuitting() const { return _quitting; }

    Event<bool> OnPause;
    Event<> OnQuit;
    // Raised by SetScreenSize after the cameras took the new viewport: width and height in pixels.
    Event<int, int> OnScreenResize;

    void OpenUrl(std::string_view url);
    void SetWindowedResolution(int width, int height);
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTimeScale(float scale) { _clock.SetTimeScale(scale); }
    float TimeScale() const { return _clock.TimeScale(); }
    float DeltaTime() const { return _clock.DeltaTime(); }
    double Time() const { return _clock.Time(); }
    double RealTimeSinceLaunch() const { return _clock.RealTime(); }

private:
    void FitCameras();

    std::unique_ptr<Scene> _scene;
    Scheduler _scheduler;
    TweenManager _tweens;
    TouchInput _touch;
    Keyboard _keys;
    PointerDispatcher _pointers;
    FrameClock _clock;
    std::unique_ptr<Random> _random;
    MainThreadQueue _mainThread;
    ScreenInfo _screen;
    DeviceInfo _device;
    AppHost* _host = nullptr;
    std::filesystem::path _dataPath;
    std::vector<PointerSample> _pointerQueue;
    std::vector<PointerSample> _framePointers;
    double _slowScaled = 0.0;
    double _slowReal = 0.0;
    int _targetFrameRate = 60;
    bool _paused = false;
    bool _quitting = false;
};

}  // namespace Engine
