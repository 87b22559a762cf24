#include "game/interface/buttons/Button2D.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/interface/buttons/TapFeedback.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface::Buttons {
namespace {

// Game time is a sum of frame steps, so an exact 0.35 s can come out a hair above it.
constexpr double kTimeSlack = 1e-6;
constexpr double kDistanceSlack = 1e-4;

}  // namespace

void Button2D::OnCreate() {
    RecordOrigin();
}

void Button2D::OnStart() {
    // Builders often place the node after adding its components; by the first start it stands where
    // it rests, and no tap can reach it before then.
    RecordOrigin();
    InterfaceElement::OnStart();
}

void Button2D::RecordOrigin() {
    originalScale = GetNode().LocalScale();
    originalLocalPos = GetNode().LocalPosition();
}

double Button2D::GameTime() const {
    const Engine::App* app = Engine::App::Of(*this);
    return app != nullptr ? app->Time() : 0.0;
}

void Button2D::OnPointerDown(const Engine::PointerEventData& data) {
    _tapPosition = data.screenPosition;
    _tapTime = GameTime();
}

void Button2D::OnPointerUp(const Engine::PointerEventData& data) {
    const double dx = static_cast<double>(data.screenPosition.x) - _tapPosition.x;
    const double dy = static_cast<double>(data.screenPosition.y) - _tapPosition.y;
    if (std::sqrt(dx * dx + dy * dy) > kMaxTapDistance + kDistanceSlack) {
        return;
    }
    if (GameTime() - _tapTime > kMaxTapDuration + kTimeSlack) {
        return;
    }
    if (OnScreenOutOfSight()) {
        return;
    }
    OnTap();
}

bool Button2D::OnScreenOutOfSight() const {
    for (const Engine::Node* at = &GetNode(); at != nullptr; at = at->Parent()) {
        if (const auto* screen = at->GetComponent<InterfaceScreen>()) {
            return !screen->IsVisible();
        }
    }
    return false;
}

void Button2D::OnTap() {
    OnTutorialTap.Raise();
    if (!disableSound) {
        if (overrideSound) {
            TapFeedback::PlayInterfaceSound(audioFile);
        } else {
            TapFeedback::PlayButtonClick();
        }
    }
    if (!disableVibration) {
        TapFeedback::RunLightHaptic();
    }
    if (disableTapAnimation) {
        return;
    }
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    Engine::TweenManager& tweens = app->Tweens();
    auto pulse = tweens.Sequence();
    pulse->Append(tweens.Scale(GetNode(), originalScale * kPulseScale, kPulseStepTime))
        .Append(tweens.Scale(GetNode(), originalScale, kPulseStepTime));
}

}  // namespace Interface::Buttons
