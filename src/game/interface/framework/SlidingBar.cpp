/*
 * Moves a bar node along x, at once or by a tween, and resizes a fill sprite to match. Slide and
 * Jump first stop the running tween and then work through Set, so two movements never compete for
 * the bar.
 */
#include "game/interface/framework/SlidingBar.h"

#include <algorithm>

#include "engine/app/App.h"

namespace Interface {

void SlidingBar::Slide(Engine::App* app, float target, float seconds) {
    Engine::Node* bar = _bar.Get();
    if (bar == nullptr) {
        return;
    }
    Stop();
    if (app == nullptr) {
        Set(target);
        return;
    }
    _tween = app->Tweens().Value(bar->LocalPosition().x, target, seconds,
                                 [this](double x) { Set(static_cast<float>(x)); });
}

void SlidingBar::Jump(float x) {
    Stop();
    Set(x);
}

void SlidingBar::Stop() {
    if (_tween) {
        _tween->Kill();
        _tween.reset();
    }
}

void SlidingBar::Set(float x) {
    if (Engine::Node* bar = _bar.Get()) {
        Engine::Vector3 position = bar->LocalPosition();
        position.x = x;
        bar->SetLocalPosition(position);
    }
    Engine::SpriteRenderer* fill = _fill.Get();
    if (fill == nullptr || !Measured(*fill)) {
        return;
    }
    // The fill is whole at x = 0 and gone at x = _emptyX: with _emptyX at -4, x = -1 shows 0.75 of
    // the width.
    const float width = _fillWidth * std::clamp(1.0f - x / _emptyX, 0.0f, 1.0f);
    fill->size.x = width;
    Engine::Vector3 position = fill->GetNode().LocalPosition();
    position.x = _fillLeft + width * 0.5f;
    fill->GetNode().SetLocalPosition(position);
    fill->GetNode().SetActive(width > 0.01f);
}

bool SlidingBar::Measured(const Engine::SpriteRenderer& fill) {
    // Measured once, before Set first changes the sprite, since a later reading would take the
    // shrunken width for the full one.
    if (!_measured) {
        _measured = true;
        _fillWidth = fill.size.x;
        _fillLeft = fill.GetNode().LocalPosition().x - _fillWidth * 0.5f;
    }
    return _fillWidth > 0.0f;
}

}  // namespace Interface
