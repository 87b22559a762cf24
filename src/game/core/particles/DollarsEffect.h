#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/particles/FloatAnimation.h"

namespace Particles {

// The pooled dollar amount that rises over a city shop, gold while a global booster runs.
class DollarsEffect : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> amount;
    Engine::Ref<FloatAnimation> effect;

    void SetAmount(double value, bool isBoostActive);
};

}  // namespace Particles
