/*
 * Lifts a node and fades the texts and sprites under it over a timed clip. Play rewinds and
 * applies the first pose at once, then OnFrame adds time and applies the new progress until it
 * reaches 1.
 */
#include "game/core/particles/FloatAnimation.h"

#include <algorithm>

#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Particles {

void FloatAnimation::Play() {
    // The resting place is read at the first play, before the clip has ever moved the target.
    if (!_hasRest && target) {
        _rest = target->LocalPosition();
        _hasRest = true;
    }
    _time = 0.0f;
    _playing = true;
    Apply(0.0f);
}

void FloatAnimation::Stop() {
    // The target stays where it is, with its current alpha, until the next Play.
    _playing = false;
}

void FloatAnimation::OnFrame(float dt) {
    _time += dt;
    const float progress = duration > 0.0f ? std::min(_time / duration, 1.0f) : 1.0f;
    Apply(progress);
    if (progress >= 1.0f) {
        _playing = false;
    }
}

void FloatAnimation::Apply(float progress) {
    Engine::Node* node = target.Get();
    if (node == nullptr) {
        return;
    }
    const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    node->SetLocalPosition(_rest + Engine::Vector3(0.0f, rise * eased, 0.0f));
    // With fadeFrom 0.5, progress 0.75 gives a fade of 0.5. Earlier than fadeFrom the value is
    // negative and the clamp holds alpha at 1; a fadeFrom of 1 or more means no fade.
    const float fade = fadeFrom < 1.0f ? (progress - fadeFrom) / (1.0f - fadeFrom) : 0.0f;
    const float alpha = std::clamp(1.0f - fade, 0.0f, 1.0f);
    for (auto* text : node->FindAllInChildren<Engine::TextRenderer>(true)) {
        text->SetAlpha(alpha);
    }
    for (auto* sprite : node->FindAllInChildren<Engine::SpriteRenderer>(true)) {
        sprite->SetAlpha(alpha);
    }
}

}  // namespace Particles
