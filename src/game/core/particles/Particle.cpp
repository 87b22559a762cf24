/*
 * Caches the particle system found on its own node at creation and forwards Play to it.
 */
#include "game/core/particles/Particle.h"

#include "engine/scene/Node.h"

namespace Gameplay {

void Particle::OnCreate() {
    _particleSystem = GetNode().GetComponent<Engine::ParticleSystem>();
}

void Particle::Play() {
    if (auto* system = _particleSystem.Get()) {
        system->Play();
    }
}

}  // namespace Gameplay
