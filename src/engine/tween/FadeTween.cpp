/*
 * Fades linearly in eased progress from the alpha that Begin reads.
 */
#include "engine/tween/FadeTween.h"

namespace Engine {

FadeTween::FadeTween(AlphaTarget& target, float endAlpha, float duration)
    : Tween(duration, target.Life()), _target(&target), _end(endAlpha) {}

void FadeTween::Begin() {
    _start = _target->Alpha();
}

void FadeTween::Apply(float eased) {
    // Writing _end itself keeps rounding out of the final alpha.
    _target->SetAlpha(eased >= 1.0f ? _end : _start + (_end - _start) * eased);
}

}  // namespace Engine
