/*
 * Fills a pop-up with a count and an icon, then plays its rise. SetVegetable changes only what is
 * shown, so the motion needs a separate Play, which uses the animation cached at creation.
 */
#include "game/core/particles/VegetableParticle.h"

#include "engine/scene/Node.h"

namespace Particles {

void VegetableParticle::OnCreate() {
    _animation = GetNode().GetComponent<FloatAnimation>();
}

void VegetableParticle::SetVegetable(const std::string& vegetableSprite, int vegetablesAmount) {
    if (auto* text = amount.Get()) {
        text->text = std::to_string(vegetablesAmount);
    }
    if (auto* renderer = spriteRenderer.Get()) {
        renderer->sprite = vegetableSprite;
    }
}

void VegetableParticle::Play() {
    if (auto* animation = _animation.Get()) {
        animation->Play();
    }
}

}  // namespace Particles
