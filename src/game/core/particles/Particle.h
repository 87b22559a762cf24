#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace Gameplay {

// A pooled one-shot effect: the particle system on its object, played on demand.
class Particle : public Engine::Component {
public:
    // Plays from the start; nothing when the object has no particle system.
    void Play();
    Engine::ParticleSystem* System() const { return _particleSystem.Get(); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::ParticleSystem> _particleSystem;
};

}  // namespace Gameplay
