/*
 * Runs the game's App without a device: the caller steps frames by hand, feeds in pointers and
 * keys, and reads back what was recorded. Advance, RunUntil and the tap, drag, swipe and key-press
 * helpers all go through Step, which moves the wall clock before it runs a frame. Launch builds an
 * App and wires it to the recorders, the data folder and the device facts, which belong to the
 * platform and outlast the App. After CrashWithoutSync there is no App, and calls that need one
 * throw until Relaunch.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/input/PointerSample.h"
#include "engine/random/SeededRandom.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"

namespace Headless {
namespace {

// Frames whose sum falls short of a whole number of steps by less than this are not run again.
constexpr double kTimeSlack = 1e-9;

// Rounded to the nearest count but at least one, so a zero duration still gets a step: 0.1 seconds
// at a dt of 0.02 gives 5.
int StepsFor(double seconds, double dt) {
    return std::max(1, static_cast<int>(std::lround(seconds / dt)));
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : _log(options.echoLog),
      _clock(std::make_shared<Engine::ManualWallClock>(options.now)),
      _wallBase(options.now),
      _wallClockFollowsFrames(options.wallClockFollowsFrames) {
    // The folder must be settled before Launch, which hands it to the App.
    if (options.dataFolder.empty()) {
        _tempFolder.emplace();
        _dataFolder = _tempFolder->Path();
    } else {
        std::filesystem::create_directories(options.dataFolder);
        _dataFolder = std::move(options.dataFolder);
    }
    // The clock source is shared by the whole process, so the earlier one is kept for the
    // destructor to put back. Platforms that overlap must therefore be destroyed in reverse order
    // of creation. Installing it before Launch lets the App start on the manual clock.
    _previousClock = Engine::DateTime::SetClockSource(_clock);
    Launch();
}

HeadlessPlatform::~HeadlessPlatform() {
    // The App goes first, while the manual clock is still installed and the recorders it points to
    // still exist.
    _app.reset();
    Engine::DateTime::SetClockSource(std::move(_previousClock));
}

Engine::App& HeadlessPlatform::App() {
    return RequireApp("App");
}

// The name passed in what goes into the exception, so the message tells which call was made
// without an App.
Engine::App& HeadlessPlatform::RequireApp(const char* what) {
    if (_app == nullptr) {
        throw std::logic_error(std::string("HeadlessPlatform::") + what +
                               ": the app crashed; Relaunch starts a new one");
    }
    return *_app;
}

bool HeadlessPlatform::IsRunning() const {
    return _app != nullptr && !_app->IsPaused() && !_app->IsQuitting();
}

void HeadlessPlatform::Launch() {
    _app = std::make_unique<Engine::App>();
    // The seed rises by one with each launch, so launches start from different seeds while the
    // same run can still be repeated.
    _app->SetRandom(std::make_unique<Engine::SeededRandom>(kFirstSeed + _launches++));
    _app->SetHost(this);
    _app->SetPersistentDataPath(_dataFolder);
    Engine::Scene& scene = _app->GetScene();
    scene.SetAudioSink(&_sounds);
    // The observer captures this, which is why the App must not outlive the platform.
    scene.SetAnimatorObserver(
        [this](const Engine::Animator& animator, std::string_view call, std::string_view arg) {
            // The name and both texts are copied, so the record stays readable after the node is
            // gone.
            _animatorCalls.push_back({Engine::Ref<const Engine::Animator>(&animator),
                                      animator.GetNode().Name(), std::string(call), std::string(arg)});
            KeepWithinLimit(_animatorCalls, _recordLimit);
        });
    ApplyDevice();
}

void HeadlessPlatform::ApplyDevice() {
    // Device facts may be set while there is no App: they stay in the platform and the next Launch
    // applies them.
    if (_app == nullptr) {
        return;
    }
    // The platform's copies are the source, so whatever the App held in these two is overwritten.
    _app->Screen() = _screen;
    _app->Device() = _device;
    // Re-fits every camera to the screen, including ones made since the last frame.
    _app->SetScreenSize(_screen.width, _screen.height);
}

// Clocks.

void HeadlessPlatform::SyncWallClock() {
    // The time is rebuilt from the base and the total of ticks on each call, so rounding the
    // fraction here never adds up.
    _clock->Set(_wallBase.AddTicks(_wallTicks + std::llround(_wallFraction)));
}

void HeadlessPlatform::Step(double dt) {
    if (_wallClockFollowsFrames) {
        // Whole ticks move to the integer count and only the rest stays in the double, so long
        // runs of small frames do not drift: a sum of 12.75 adds 12 ticks and carries 0.75.
        _wallFraction += dt * static_cast<double>(Engine::TimeSpan::kTicksPerSecond);
        const double whole = std::floor(_wallFraction);
        _wallTicks += static_cast<std::int64_t>(whole);
        _wallFraction -= whole;
        SyncWallClock();
    }
    // A paused, quitting or missing App gets no frame, yet the wall clock above has already moved,
    // so time can pass while the game is in the background.
    if (IsRunning()) {
        _app->Frame(dt);
    }
}

void HeadlessPlatform::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        Step(dt);
    }
}

void HeadlessPlatform::Advance(double seconds, double dt) {
    if (seconds <= 0.0 || dt <= 0.0) {
        return;
    }
    // The slack catches quotients that fall just short of a whole number: 0.3 / 0.1 is slightly
    // below 3 in doubles and still gives 3 full frames.
    const int whole = static_cast<int>(std::floor(seconds / dt + kTimeSlack));
    Frames(whole, dt);
    // The remainder runs as one shorter frame: 1 second at a dt of 0.3 gives three full frames and
    // one of about 0.1.
    const double rest = seconds - static_cast<double>(whole) * dt;
    if (rest > kTimeSlack) {
        Step(rest);
    }
}

bool HeadlessPlatform::RunUntil(const std::function<bool()>& predicate, double maxSeconds, double dt) {
    double passed = 0.0;
    // The predicate is tested before each step and again after the last one, so a condition that
    // already holds costs no frame and one met on the final step still counts.
    while (!predicate()) {
        const double left = maxSeconds - passed;
        if (left <= kTimeSlack || dt <= 0.0) {
            return false;
        }
        // The last step is cut to the time left, so the run does not go past maxSeconds.
        const double step = std::min(dt, left);
        Step(step);
        passed += step;
    }
    return true;
}

void HeadlessPlatform::SetTimeScale(float scale) {
    // This affects the App only: the wall clock keeps moving by the unscaled dt given to Step.
    RequireApp("SetTimeScale").SetTimeScale(scale);
}

void HeadlessPlatform::SetNow(Engine::DateTime now) {
    _wallBase = now;
    // The time counted so far is cleared, or it would be added on top of the new start.
    _wallTicks = 0;
    _wallFraction = 0.0;
    SyncWallClock();
}

void HeadlessPlatform::ShiftNow(Engine::TimeSpan span) {
    // Only the base moves, so the ticks already counted from frames are kept.
    _wallBase += span;
    SyncWallClock();
}

// Lifecycle.

void HeadlessPlatform::Pause(bool paused) {
    RequireApp("Pause").Pause(paused);
}

void HeadlessPlatform::Quit() {
    RequireApp("Quit").Quit();
}

void HeadlessPlatform::Relaunch(const std::function<void(Engine::App&)>& buildScene) {
    // After a crash there is nothing to close, and only the launch below runs.
    if (_app != nullptr) {
        // A phone sends the game to the background before closing it. Closing it ourselves is not the
        // game asking to quit.
        _app->SetHost(nullptr);
        _app->Pause(true);
        _app->Quit();
        _app.reset();
    }
    _sounds.EndApp();
    Launch();
    // No frame has run yet, so the scene is complete before the new App's first one.
    if (buildScene) {
        buildScene(*_app);
    }
}

void HeadlessPlatform::CrashWithoutSync() {
    // No Pause or Quit comes first, so the game gets neither signal to save on. The data folder
    // stays as it is for the next launch.
    _app.reset();
    _sounds.EndApp();
}

// Input.

void HeadlessPlatform::PointerDown(int id, Engine::Vector2 pixels) {
    // The pointer calls only push a sample and run no frame; the caller has to step.
    RequireApp("PointerDown").PushPointer({id, pixels, Engine::PointerPhase::Down});
}

void HeadlessPlatform::PointerMove(int id, Engine::Vector2 pixels) {
    RequireApp("PointerMove").PushPointer({id, pixels, Engine::PointerPhase::Move});
}

void HeadlessPlatform::PointerUp(int id, Engine::Vector2 pixels) {
    RequireApp("PointerUp").PushPointer({id, pixels, Engine::PointerPhase::Up});
}

const Engine::Camera* HeadlessPlatform::CameraFor(const Engine::Node& node) const {
    // The same order the pointer dispatcher casts in: highest depth first, creation order among equals.
    const Engine::Camera* best = nullptr;
    for (const Engine::Camera* camera : node.GetScene().Cameras()) {
        // The strict comparison keeps the earlier camera on a tie: depths 0, 5, 5 pick the second.
        if (camera->IsActiveAndEnabled() && Engine::LayerMask::Contains(camera->cullingMask, node.Layer()) &&
            (best == nullptr || camera->depth > best->depth)) {
            best = camera;
        }
    }
    return best;
}

Engine::Vector2 HeadlessPlatform::ScreenPointOf(const Engine::Node& node, const Engine::Camera* through) {
    Engine::App& app = RequireApp("ScreenPointOf");
    // Cameras are fitted at the start of a frame; one made since still has its default viewport.
    app.SetScreenSize(app.Screen().width, app.Screen().height);
    const Engine::Camera* camera = through != nullptr ? through : CameraFor(node);
    if (camera == nullptr) {
        throw std::logic_error("HeadlessPlatform: no active camera draws \"" + node.Name() + "\"");
    }
    Engine::Vector3 aim = node.Position();
    // A tap box may sit away from its node's origin, so the aim is its offset taken from the
    // node's local space into the world.
    if (const auto* collider = node.GetComponent<Engine::TapBox>()) {
        aim = node.TransformPoint({collider->Offset().x, collider->Offset().y, 0.0f});
    }
    return camera->WorldToScreenPoint(aim).XY();
}

void HeadlessPlatform::Tap(const Engine::Node& node, const Engine::Camera* through) {
    // The point is worked out once, so the finger lifts where it went down even if the node moves
    // on the press. Press and release each get a frame of their own.
    const Engine::Vector2 point = ScreenPointOf(node, through);
    PointerDown(0, point);
    Step(kFrame);
    PointerUp(0, point);
    Step(kFrame);
}

void HeadlessPlatform::Drag(Engine::Vector2 from, Engine::Vector2 to, double seconds, int id) {
    const int steps = StepsFor(seconds, kFrame);
    PointerDown(id, from);
    Step(kFrame);
    // The loop stops one short because the end point is sent with the release. With 5 steps the
    // moves reach 1/5 to 4/5 of the way, and 6 frames run in all, counting the one for the press.
    for (int i = 1; i < steps; ++i) {
        PointerMove(id, Engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step(kFrame);
    }
    PointerMove(id, to);
    PointerUp(id, to);
    Step(kFrame);
}

void HeadlessPlatform::SwipeOver(const std::vector<const Engine::Node*>& nodes, double seconds) {
    // The points are fixed before the press, so nodes that move during the swipe are not followed.
    // Null nodes are skipped.
    std::vector<Engine::Vector2> points;
    for (const Engine::Node* node : nodes) {
        if (node != nullptr) {
            points.push_back(ScreenPointOf(*node));
        }
    }
    if (points.empty()) {
        return;
    }
    if (points.size() == 1) {
        // One point makes no leg, so this becomes a press held in place for the given time.
        Drag(points.front(), points.front(), seconds);
        return;
    }
    double total = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += Engine::Vector2::Distance(points[i - 1], points[i]);
    }
    const int steps = StepsFor(seconds, kFrame);
    PointerDown(0, points.front());
    Step(kFrame);
    // Each leg gets frames by its length, at least one, and ends exactly on its node.
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        const Engine::Vector2 from = points[leg - 1];
        const Engine::Vector2 to = points[leg];
        // When the points all coincide, total is 0 and the legs share the time equally instead of
        // dividing by zero.
        const double share = total > 0.0 ? Engine::Vector2::Distance(from, to) / total
                                         : 1.0 / static_cast<double>(points.size() - 1);
        // Rounding each leg can shift the total: three equal legs over 10 steps get 3 frames each,
        // 9 in all.
        const int frames = std::max(1, static_cast<int>(std::lround(share * steps)));
        for (int i = 1; i <= frames; ++i) {
            PointerMove(0,
                        Engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            // The release shares a frame with the last move, as in Drag.
            if (leg + 1 == points.size() && i == frames) {
                PointerUp(0, to);
            }
            Step(kFrame);
        }
    }
}

void HeadlessPlatform::Key(Engine::Key key, bool down) {
    RequireApp("Key").Keys().SetKey(key, down);
}

void HeadlessPlatform::PressKey(Engine::Key key) {
    Key(key, true);
    // The key stays down for one whole frame, and the second step lets the game see it released.
    Step(kFrame);
    Key(key, false);
    Step(kFrame);
}

// Device facts.

void HeadlessPlatform::SetScreenSize(int width, int height) {
    _screen.width = width;
    _screen.height = height;
    // The native size follows here, whereas SetWindowedResolution leaves it alone.
    _screen.nativeWidth = width;
    _screen.nativeHeight = height;
    ApplyDevice();
}

void HeadlessPlatform::SetDpi(float dpi) {
    _screen.dpi = dpi;
    ApplyDevice();
}

void HeadlessPlatform::SetCutouts(std::vector<Engine::PixelRect> cutouts) {
    _screen.cutouts = std::move(cutouts);
    ApplyDevice();
}

void HeadlessPlatform::SetApiLevel(int apiLevel) {
    ConfigureDevice([apiLevel](Engine::DeviceInfo& d) { d.apiLevel = apiLevel; });
}

void HeadlessPlatform::SetDeviceModel(std::string model) {
    // The model is captured by reference and moved out, which works because ConfigureDevice calls
    // the function once, before it returns.
    ConfigureDevice([&model](Engine::DeviceInfo& d) { d.model = std::move(model); });
}

void HeadlessPlatform::SetSystemMemoryMb(int megabytes) {
    ConfigureDevice([megabytes](Engine::DeviceInfo& d) { d.systemMemoryMb = megabytes; });
}

void HeadlessPlatform::SetTotalDiskMb(int megabytes) {
    ConfigureDevice([megabytes](Engine::DeviceInfo& d) { d.totalDiskMb = megabytes; });
}

void HeadlessPlatform::SetDevelopmentBuild(bool development) {
    ConfigureDevice([development](Engine::DeviceInfo& d) { d.developmentBuild = development; });
}

void HeadlessPlatform::SetAndroidStore(bool android) {
    ConfigureDevice([android](Engine::DeviceInfo& d) { d.androidStore = android; });
}

void HeadlessPlatform::ConfigureDevice(const std::function<void(Engine::DeviceInfo&)>& change) {
    change(_device);
    ApplyDevice();
}

// Recorders.

bool HeadlessPlatform::HasAnimatorCall(std::string_view node, std::string_view call,
                                       std::string_view arg) const {
    // All three texts must match exactly. Launch does not clear the record, so calls from an
    // earlier App can match too.
    return std::any_of(_animatorCalls.begin(), _animatorCalls.end(), [&](const AnimatorCall& c) {
        return c.node == node && c.call == call && c.arg == arg;
    });
}

int HeadlessPlatform::FrameRate() const {
    // This and the two counts below give 0 instead of throwing when there is no App, so they can
    // be read after a crash.
    return _app != nullptr ? _app->TargetFrameRate() : 0;
}

int HeadlessPlatform::LiveTweens() const {
    return _app != nullptr ? _app->Tweens().ActiveCount() : 0;
}

int HeadlessPlatform::RunningRoutines() const {
    return _app != nullptr ? _app->GetScheduler().RunningCount() : 0;
}

void HeadlessPlatform::SetRecordLimit(std::size_t entries) {
    _recordLimit = entries;
    // Applied at once, so a lower limit does not wait for the next animator call.
    KeepWithinLimit(_animatorCalls, _recordLimit);
    _log.SetLimit(entries);
    _sounds.SetLimit(entries);
}

void HeadlessPlatform::OpenUrl(std::string_view url) {
    // Nothing is opened; the address is only kept for the caller to read.
    _openedUrls.emplace_back(url);
}

void HeadlessPlatform::SetWindowedResolution(int width, int height) {
    // The request is recorded and also carried out on the platform's screen, so the App sees the
    // new size straight away.
    _resolutionRequests.push_back({width, height});
    _screen.width = width;
    _screen.height = height;
    ApplyDevice();
}

}  // namespace Headless
