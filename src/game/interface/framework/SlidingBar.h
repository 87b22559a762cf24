#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Engine {
class App;
}

namespace Interface {

// A bar moved along local x, from 0 when full to its empty rest, with a fill sprite sized to follow it
// (the desktop cannot mask). It reads its owner's bar and fill as they are wired at the time, and its
// owner stops it when it goes.
class SlidingBar {
public:
    SlidingBar(const Engine::Ref<Engine::Node>& bar, const Engine::Ref<Engine::SpriteRenderer>& fill,
               float emptyX)
        : _bar(bar), _fill(fill), _emptyX(emptyX) {}
    // The slide's tween calls back into this object, so it stays where its owner put it.
    SlidingBar(const SlidingBar&) = delete;
    SlidingBar& operator=(const SlidingBar&) = delete;

    // From where the bar stands to target over seconds; without an app it jumps there.
    void Slide(Engine::App* app, float target, float seconds);
    void Jump(float x);
    void Stop();

private:
    void Set(float x);
    // The fill's laid-out width and left edge are the full bar's. Taken at the first move rather than at
    // its owner's creation, which may come before the owner's parts are wired.
    bool Measured(const Engine::SpriteRenderer& fill);

    const Engine::Ref<Engine::Node>& _bar;
    const Engine::Ref<Engine::SpriteRenderer>& _fill;
    float _emptyX;
    Engine::TweenHandle _tween;
    bool _measured = false;
    float _fillWidth = 0.0f;
    float _fillLeft = 0.0f;
};

}  // namespace Interface
