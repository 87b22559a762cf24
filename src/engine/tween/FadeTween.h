#pragma once

#include "engine/core/AlphaTarget.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Fades an alpha target (a sprite renderer) from its alpha at the start to an end alpha.
class FadeTween : public Tween {
public:
    FadeTween(AlphaTarget& target, float endAlpha, float duration);

protected:
    void Begin() override;
    void Apply(float eased) override;

private:
    AlphaTarget* _target;
    float _start = 0.0f;
    float _end;
};

}  // namespace Engine
