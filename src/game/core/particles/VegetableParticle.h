#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/particles/FloatAnimation.h"

namespace Particles {

// The pooled pop-up over a field crate: the vegetable's icon and how many were added.
class VegetableParticle : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> amount;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    void SetVegetable(const std::string& vegetableSprite, int vegetablesAmount);
    void Play();

protected:
    void OnCreate() override;

private:
    Engine::Ref<FloatAnimation> _animation;
};

}  // namespace Particles
