#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Particles {

// The count and icon of vegetables arriving at the farm store, kept by the particle module for the scene.
class IncomingVegetablesParticle : public Engine::Component {
public:
    Engine::Ref<Engine::TextRenderer> amount;
    Engine::Ref<Engine::SpriteRenderer> icon;
};

}  // namespace Particles
