/*
 * Opens and closes a window by tweening its node's scale, and keeps the visible flag, the module's
 * stack and the window's elements in step with it. Show and Hide enter and leave the stack, while
 * HideToBackground and ShowFromBackground only shrink and regrow a screen without touching its
 * place there. All four pass through Animate, which holds the one running tween, and through
 * SetIsVisible, which tells the listeners before the animation starts.
 */
#include "game/interface/framework/InterfaceScreen.h"

#include <utility>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfaceSettings.h"

namespace Interface {
namespace {

constexpr Engine::Vector3 kClosedScale{0.0f, 0.0f, 1.0f};

}  // namespace

void InterfaceScreen::Initialize() {
    _interfaceModule = Core::Game::TryGet<Core::Modules::InterfaceModule>();
}

// A failed lookup is not remembered: while the pointer is null every call asks again, so a screen
// used before the module is registered still finds it later.
Core::Modules::InterfaceModule* InterfaceScreen::Module() {
    if (_interfaceModule == nullptr) {
        _interfaceModule = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    }
    return _interfaceModule;
}

void InterfaceScreen::SetIsVisible(bool visible) {
    _isVisible = visible;
    OnVisibilityChange.Raise(visible);
}

Engine::Vector3 InterfaceScreen::TargetScale() const {
    return tabletFullscreen ? Engine::Vector3::One() : InterfaceSettings::TargetScale();
}

void InterfaceScreen::Show(std::function<void()> onAnimationFinished) {
    Core::Modules::InterfaceModule* module = Module();
    if (module != nullptr && module->IsInStack(*this)) {
        return;
    }
    // A finished Hide leaves the node inactive, so it is switched on before the listeners hear of
    // the opening.
    GetNode().SetActive(true);
    SetIsVisible(true);
    if (module != nullptr) {
        module->AddToScreens(*this);
    }
    Animate(TargetScale(), std::move(onAnimationFinished));
    for (const auto& element : screenElements) {
        if (InterfaceElement* live = element.Get()) {
            live->Show();
        }
    }
}

void InterfaceScreen::Hide(std::function<void()> onAnimationFinished) {
    if (!_isVisible) {
        return;
    }
    SetIsVisible(false);
    // The callback may destroy the screen, so the lambda holds a Ref and resolves it only after
    // the callback has run.
    Engine::Ref<InterfaceScreen> self(this);
    Animate(kClosedScale, [self, callback = std::move(onAnimationFinished)] {
        if (callback) {
            callback();
        }
        InterfaceScreen* screen = self.Get();
        if (screen == nullptr) {
            return;
        }
        // The callback may have opened the screen again.
        Core::Modules::InterfaceModule* module = screen->Module();
        // Both tests are needed: a screen reopened and then covered by another one is invisible
        // yet still stacked, and has to stay active to grow back.
        if (!screen->_isVisible && (module == nullptr || !module->IsInStack(*screen))) {
            screen->GetNode().SetActive(false);
        }
    });
    if (Core::Modules::InterfaceModule* module = Module()) {
        module->RemoveFromScreens(*this);
    }
    for (const auto& element : screenElements) {
        if (InterfaceElement* live = element.Get()) {
            live->Hide();
        }
    }
}

void InterfaceScreen::HideToBackground() {
    if (!_isVisible) {
        return;
    }
    SetIsVisible(false);
    Animate(kClosedScale, nullptr);
    for (const auto& element : screenElements) {
        if (InterfaceElement* live = element.Get()) {
            live->Hide();
        }
    }
}

void InterfaceScreen::ShowFromBackground() {
    SetIsVisible(true);
    Animate(TargetScale(), nullptr);
    for (const auto& element : screenElements) {
        if (InterfaceElement* live = element.Get()) {
            live->Show();
        }
    }
}

void InterfaceScreen::Animate(Engine::Vector3 scale, std::function<void()> onComplete) {
    if (_animation) {
        _animation->Kill();
        _animation.reset();
    }
    Engine::App* app = Engine::App::Of(*this);
    // Without an app there are no tweens: the scale jumps to its end value and the completion runs
    // before this call returns.
    if (app == nullptr) {
        GetNode().SetLocalScale(scale);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    auto sequence = app->Tweens().Sequence();
    sequence->Append(app->Tweens().Scale(GetNode(), scale, InterfaceSettings::UiAnimationTime()));
    Engine::Ref<InterfaceScreen> self(this);
    sequence->OnComplete([self, callback = std::move(onComplete)] {
        if (InterfaceScreen* screen = self.Get()) {
            // The handle is dropped before the callback runs. A callback that calls Show stores a
            // new tween here, and a reset afterwards would lose that one.
            screen->_animation.reset();
        }
        if (callback) {
            callback();
        }
    });
    _animation = sequence;
}

}  // namespace Interface
