#pragma once

#include <string>

#include "engine/app/App.h"
#include "engine/core/LifeToken.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/RoutineHandle.h"
#include "platform/services/IRewardedAdService.h"

namespace Platform {

// The desktop's ad network: a sandbox "video" over the whole window that counts a few seconds of real time
// down. Letting it run out tells ended and rewarded and then closes it; its close button only closes it. It
// always has a video, and nothing it is told leaves the machine.
class DesktopAdService final : public IRewardedAdService {
public:
    static constexpr double kVideoSeconds = 5.0;
    // The overlay sits far from anything the game's cameras look at, on a layer of its own that only its
    // own camera draws, in front of every other camera, so it neither shows twice nor lets a tap through.
    static constexpr int kLayer = 31;
    static constexpr float kCameraDepth = 100.0f;
    static constexpr Engine::Vector3 kOrigin{10000.0f, 10000.0f, 0.0f};

    explicit DesktopAdService(Engine::App& app) : _app(app) {}
    ~DesktopAdService() override;
    DesktopAdService(const DesktopAdService&) = delete;
    DesktopAdService& operator=(const DesktopAdService&) = delete;

    void Initialize(const std::string&, const std::string&, const std::string&) override {}
    void SetConsent(bool) override {}
    void SetPaused(bool) override {}
    std::string AdvertisingId() const override { return "desktop-sandbox"; }
    bool IsRewardedVideoAvailable() const override { return true; }
    // A second video asked for while one plays fails to show and is closed; the first plays on.
    void ShowRewardedVideo(const std::string& placement) override;

    bool IsShowing() const { return _showing; }
    double SecondsLeft() const;
    // Null while no video shows.
    Engine::Node* Overlay() const { return _overlay.Get(); }
    Engine::Node* CloseButton() const { return _close.Get(); }
    const Engine::TextRenderer* Countdown() const { return _countdown.Get(); }

private:
    void BuildOverlay(const std::string& placement);
    // False once the video has ended.
    bool Play();
    void Layout(double secondsLeft);
    void Finish(bool watched);
    void Report(RewardedAdNotice notice);

    Engine::App& _app;
    bool _showing = false;
    double _startedAt = 0.0;
    Engine::Ref<Engine::Node> _overlay;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::SpriteRenderer> _backdrop;
    Engine::Ref<Engine::Node> _progress;
    Engine::Ref<Engine::TextRenderer> _countdown;
    Engine::Ref<Engine::Node> _close;
    Engine::RoutineHandle _playback;
    Engine::Lifetime _life;
};

}  // namespace Platform
