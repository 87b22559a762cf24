#include "engine/app/App.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/random/SeededRandom.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Engine {

App::App()
    : _scene(std::make_unique<Scene>()), _random(std::make_unique<SeededRandom>(SeededRandom::FreshSeed())) {
    // The scene points back at its app without owning it.
    _scene->SetUserData(std::shared_ptr<void>(this, [](void*) {}));
}

App::~App() {
    _scheduler.KillAll();
    _tweens.KillAll();
    _scene.reset();
}

App* App::Of(const Scene& scene) {
    return static_cast<App*>(scene.UserData().get());
}

App* App::Of(const Component& component) {
    return Of(component.GetNode().GetScene());
}

void App::SetRandom(std::unique_ptr<Random> random) {
    if (random) {
        _random = std::move(random);
    }
}

void App::SetScreenSize(int width, int height) {
    _screen.width = width;
    _screen.height = height;
    FitCameras();
    OnScreenResize.Raise(width, height);
}

void App::FitCameras() {
    for (Camera* camera : _scene->Cameras()) {
        if (!camera->IsDestroyed() &&
            (camera->PixelWidth() != _screen.width || camera->PixelHeight() != _screen.height)) {
            camera->SetViewport(_screen.width, _screen.height);
        }
    }
}

void App::Frame(double realDelta) {
    _clock.Advance(realDelta);
    const float dt = _clock.DeltaTime();
    const float realDt = _clock.UnscaledDeltaTime();

    _mainThread.Drain();
    FitCameras();

    _framePointers.clear();
    _framePointers.swap(_pointerQueue);
    _pointers.Process(*_scene, _framePointers);
    _touch.Process(_framePointers, realDt);

    _scene->RunStarts();
    _scene->RunFrames(dt);
    _scheduler.Tick(Segment::Update, dt, realDt);
    _tweens.Update(dt);

    _slowScaled += dt;
    _slowReal += realDt;
    if (_slowReal >= kSlowPeriod - kSlowSlack) {
        const double scaled = std::exchange(_slowScaled, 0.0);
        const double real = _slowReal;
        // The overshoot counts toward the next tick so frames that do not divide the period keep 10 Hz;
        // after a hitch longer than a period the backlog is dropped rather than run as a burst.
        _slowReal = std::max(0.0, std::fmod(_slowReal, kSlowPeriod));
        if (_slowReal >= kSlowPeriod - kSlowSlack) {
            _slowReal = 0.0;
        }
        _scheduler.Tick(Segment::Slow, scaled, real);
    }

    _scene->FlushDestroyed();
    _keys.EndFrame();
}

void App::Pause(bool paused) {
    // Back ends report focus and minimise changes separately; hooks only hear real changes.
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    _scene->NotifyPause(paused);
    OnPause.Raise(paused);
}

void App::Quit() {
    if (_quitting) {
        return;
    }
    _quitting = true;
    _scene->NotifyQuit();
    OnQuit.Raise();
    if (_host != nullptr) {
        _host->RequestQuit();
    }
}

void App::OpenUrl(std::string_view url) {
    if (_host != nullptr) {
        _host->OpenUrl(url);
    }
}

void App::SetWindowedResolution(int width, int height) {
    if (_host != nullptr) {
        _host->SetWindowedResolution(width, height);
    }
}

}  // namespace Engine
