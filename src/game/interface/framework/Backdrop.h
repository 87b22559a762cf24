#pragma once

#include <functional>

#include "engine/scene/PointerEventData.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/interface/framework/InterfaceElement.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface {

// The translucent sheet behind the open screens: fades in with a push, out when the stack empties, and
// closes the last pushed screen when pressed, if that screen allows it.
class Backdrop : public InterfaceElement {
public:
    using InterfaceElement::Show;

    // The screen given at the last push. A pop does not change it, so after the top closes and the one
    // below returns, a press addresses the closed screen and does nothing.
    Engine::Ref<InterfaceScreen> activeScreen;

    void Show(InterfaceScreen& screen);
    void Hide() override;

    // True while a fade-in runs.
    bool IsShowing() const { return _isShowing; }
    bool IsActive() const;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const Engine::PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    Engine::SpriteRenderer* Sprite() const { return _spriteRenderer.Get(); }

    // Each fade kills the one before: overlapping fades could otherwise end a fade-in's IsShowing early and
    // let an older fade-out switch the sheet off under an open screen.
    void StartFade(float alpha, std::function<void()> onComplete);

    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::TweenHandle _fade;
    bool _isShowing = false;
};

}  // namespace Interface
