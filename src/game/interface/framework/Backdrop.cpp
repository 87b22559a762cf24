/*
 * Fades the sheet's sprite and switches its node on and off around the fade. Show turns the node
 * on before the alpha rises, while Hide leaves it on until the alpha has reached zero. Both go
 * through StartFade, which holds the running tween in _fade and runs a completion step at the end.
 * Those steps hold a Ref instead of this, so a backdrop destroyed during a fade is skipped.
 */
#include "game/interface/framework/Backdrop.h"

#include <utility>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/interface/framework/InterfaceSettings.h"

namespace Interface {

void Backdrop::OnCreate() {
    _spriteRenderer = GetNode().GetComponent<Engine::SpriteRenderer>();
    GetNode().SetActive(false);
}

bool Backdrop::IsActive() const {
    return GetNode().ActiveInTree();
}

void Backdrop::Show(InterfaceScreen& screen) {
    GetNode().SetActive(true);
    _isShowing = true;
    activeScreen = Engine::Ref<InterfaceScreen>(&screen);
    Engine::Ref<Backdrop> self(this);
    StartFade(InterfaceSettings::ModalBackdropAlpha(), [self] {
        if (Backdrop* backdrop = self.Get()) {
            backdrop->GetNode().SetActive(true);
            backdrop->_isShowing = false;
        }
    });
}

void Backdrop::Hide() {
    InterfaceElement::Hide();
    _isShowing = false;
    Engine::Ref<Backdrop> self(this);
    StartFade(0.0f, [self] {
        Backdrop* backdrop = self.Get();
        // A Show made before this step runs sets _isShowing again, and the node must then stay on.
        if (backdrop != nullptr && !backdrop->_isShowing) {
            backdrop->GetNode().SetActive(false);
        }
    });
}

void Backdrop::StartFade(float alpha, std::function<void()> onComplete) {
    if (_fade) {
        _fade->Kill();
        _fade.reset();
    }
    Engine::App* app = Engine::App::Of(*this);
    Engine::SpriteRenderer* sprite = Sprite();
    // With no app or no sprite there is nothing to tween, so the alpha jumps to its end value and
    // onComplete runs before StartFade returns.
    if (app == nullptr || sprite == nullptr) {
        if (sprite != nullptr) {
            sprite->SetAlpha(alpha);
        }
        onComplete();
        return;
    }
    Engine::Ref<Backdrop> self(this);
    _fade = app->Tweens().Fade(*sprite, alpha, InterfaceSettings::UiAnimationTime());
    _fade->OnComplete([self, callback = std::move(onComplete)] {
        // The finished handle is dropped before the callback, so a callback that starts another
        // fade does not find and kill it.
        if (Backdrop* backdrop = self.Get()) {
            backdrop->_fade.reset();
        }
        callback();
    });
}

void Backdrop::OnPointerDown(const Engine::PointerEventData&) {
    InterfaceScreen* screen = activeScreen.Get();
    if (screen != nullptr && screen->backdropCanClose) {
        screen->Hide();
    }
}

}  // namespace Interface
