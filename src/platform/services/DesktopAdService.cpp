/*
 * Plays a timed overlay in place of a rewarded video and reports how it ended. ShowRewardedVideo
 * builds the overlay and starts a routine that calls Play once a frame; Play either refreshes the
 * layout or ends the video through Finish, which the close button can also call. Finish tears the
 * overlay down and posts the notices to the main thread. The overlay must exist before the routine
 * starts, because Play takes a missing one as a video cut short.
 */
#include "platform/services/DesktopAdService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/TapBox.h"
#include "engine/scheduler/Wait.h"
#include "platform/services/SandboxButton.h"
#include "platform/services/SandboxDialogParts.h"

namespace Platform {
namespace {

using SandboxDialogParts::kSortingLayer;
using SandboxDialogParts::MakeChild;
using SandboxDialogParts::MakeSprite;

// The part of the overlay that must stay in view whatever the window's shape.
constexpr float kBoxHalfWidth = 3.0f;
constexpr float kBoxHalfHeight = 4.0f;
constexpr float kBarWidth = 5.2f;
constexpr float kCloseSize = 0.8f;

Engine::Routine Playback(std::function<bool()> frame) {
    while (frame()) {
        co_await Engine::Wait::NextFrame();
    }
}

Engine::TextRenderer& MakeText(Engine::Node& node, std::string text, float fontSize) {
    auto& renderer = node.AddComponent<Engine::TextRenderer>(std::move(text));
    renderer.fontSize = fontSize;
    renderer.richText = false;
    renderer.SetSortingLayerName(kSortingLayer);
    renderer.sortingOrder = 5;
    return renderer;
}

}  // namespace

// Stops the routine first, since its callback uses this object. No notice is reported for a video
// cut off this way.
DesktopAdService::~DesktopAdService() {
    _playback.Stop();
    if (Engine::Node* overlay = _overlay.Get()) {
        overlay->GetScene().Destroy(*overlay);
    }
}

void DesktopAdService::ShowRewardedVideo(const std::string& placement) {
    if (IsShowing()) {
        // A second request is refused with its own pair of notices, while the running video keeps
        // its clock and overlay.
        Report(RewardedAdNotice::ShowFailed);
        Report(RewardedAdNotice::Closed);
        return;
    }
    _showing = true;
    _startedAt = _app.RealTimeSinceLaunch();
    BuildOverlay(placement);
    _playback = _app.GetScheduler().Start(Playback([this] { return Play(); }), {}, Engine::Segment::Update,
                                          _life.Token());
}

double DesktopAdService::SecondsLeft() const {
    if (!IsShowing()) {
        return 0.0;
    }
    return std::max(0.0, kVideoSeconds - (_app.RealTimeSinceLaunch() - _startedAt));
}

void DesktopAdService::BuildOverlay(const std::string& placement) {
    Engine::Scene& scene = _app.GetScene();
    Engine::Node& overlay = scene.CreateNode("SandboxAd");
    overlay.SetPosition(kOrigin);
    scene.KeepAcrossLoads(overlay);
    _overlay = &overlay;

    auto& camera = MakeChild(overlay, "SandboxAdCamera", {0.0f, 0.0f, -10.0f}).AddComponent<Engine::Camera>();
    camera.cullingMask = 1u << kLayer;
    camera.depth = kCameraDepth;
    camera.backgroundColor = Engine::Color::Black();
    _camera = &camera;

    // The backdrop's collider has no handler, so it swallows every tap meant for the game behind it.
    Engine::Node& backdrop = MakeChild(overlay, "Backdrop", {});
    // The one-unit size lasts only until Layout stretches the backdrop and its tap box to the
    // camera's view.
    _backdrop = &MakeSprite(backdrop, "sandbox_ad_backdrop", {1.0f, 1.0f}, {0.04f, 0.05f, 0.08f, 0.94f}, 0);
    backdrop.AddComponent<Engine::TapBox>();

    MakeText(MakeChild(overlay, "Title", {0.0f, 2.7f, 0.0f}), "Sandbox video", 0.45f);
    Engine::Node& video = MakeChild(overlay, "Video", {0.0f, 0.8f, 0.0f});
    MakeSprite(video, "sandbox_ad_video", {kBarWidth, 2.9f}, Engine::Color::White(), 1);
    MakeText(MakeChild(video, "Placement", {0.0f, -1.0f, 0.0f}), placement, 0.3f);

    MakeSprite(MakeChild(overlay, "ProgressTrack", {0.0f, -1.0f, 0.0f}), "sandbox_ad_bar", {kBarWidth, 0.14f},
               {0.3f, 0.32f, 0.38f, 1.0f}, 2);
    Engine::Node& progress = MakeChild(overlay, "Progress", {0.0f, -1.0f, 0.0f});
    MakeSprite(progress, "sandbox_ad_bar", {kBarWidth, 0.14f}, {1.0f, 0.8f, 0.2f, 1.0f}, 3);
    _progress = &progress;
    _countdown = &MakeText(MakeChild(overlay, "Countdown", {0.0f, -1.8f, 0.0f}), "", 0.4f);

    Engine::Node& close = MakeChild(overlay, "Close", {});
    MakeSprite(close, "sandbox_ad_close", {kCloseSize, kCloseSize}, Engine::Color::White(), 4);
    close.AddComponent<Engine::TapBox>().SetSize({kCloseSize, kCloseSize});
    close.AddComponent<SandboxButton>([this] {
        if (IsShowing()) {
            Finish(false);
        }
    });
    _close = &close;

    // Comes last so that it reaches the children made above; the overlay's camera draws only
    // kLayer, so a node left out would not show.
    overlay.SetLayerRecursively(kLayer);
}

bool DesktopAdService::Play() {
    if (!IsShowing()) {
        return false;
    }
    if (!_overlay) {
        // Something took the overlay away mid-video: the player saw no end of it.
        Finish(false);
        return false;
    }
    const double left = SecondsLeft();
    if (left <= 0.0) {
        Finish(true);
        return false;
    }
    Layout(left);
    return true;
}

void DesktopAdService::Layout(double secondsLeft) {
    Engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    // The half height grows on narrow windows to keep the box's width in view: at aspect 0.5 it is
    // 3 / 0.5 = 6, while at 1.5 the 4 wins over 2.
    camera->orthographicSize = std::max(kBoxHalfHeight, kBoxHalfWidth / camera->Aspect());
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = camera->HalfWidth();
    if (Engine::SpriteRenderer* backdrop = _backdrop.Get()) {
        backdrop->size = {2.0f * halfWidth, 2.0f * halfHeight};
        if (auto* collider = backdrop->GetNode().GetComponent<Engine::TapBox>()) {
            collider->SetSize(backdrop->size);
        }
    }
    if (Engine::Node* close = _close.Get()) {
        close->SetLocalPosition({halfWidth - kCloseSize, halfHeight - kCloseSize, 0.0f});
    }
    const float watched = static_cast<float>(1.0 - secondsLeft / kVideoSeconds);
    if (Engine::Node* progress = _progress.Get()) {
        progress->SetLocalScale({watched, 1.0f, 1.0f});
        // Scaling shrinks the bar about its centre, so it is moved left to keep its left end on
        // the track's. At a quarter watched it is 1.3 wide and centred at -1.95, which puts that
        // end at -2.6.
        progress->SetLocalPosition({-0.5f * kBarWidth * (1.0f - watched), -1.0f, 0.0f});
    }
    if (Engine::TextRenderer* countdown = _countdown.Get()) {
        // Rounded up, so 4.2 seconds reads 5 and the text does not reach 0 while time is left.
        countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    }
}

void DesktopAdService::Finish(bool watched) {
    _playback.Stop();
    _showing = false;
    if (Engine::Node* overlay = _overlay.Get()) {
        overlay->GetScene().Destroy(*overlay);
    }
    _overlay = nullptr;
    // Only a full watch earns Ended and Rewarded, and both are posted before Closed; closing early
    // sends Closed alone.
    if (watched) {
        Report(RewardedAdNotice::Ended);
        Report(RewardedAdNotice::Rewarded);
    }
    Report(RewardedAdNotice::Closed);
}

void DesktopAdService::Report(RewardedAdNotice notice) {
    // The token is checked when the posted call runs, as the service may be gone by then and this
    // would dangle.
    _app.MainThread().Post([this, life = _life.Token(), notice] {
        if (life.IsAlive()) {
            OnNotice.Raise(notice);
        }
    });
}

}  // namespace Platform
