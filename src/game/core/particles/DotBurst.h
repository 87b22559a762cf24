#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"

namespace Particles {

// Shows the particle system on its object as a ring of dots that fly out, shrink and fade while the system
// plays, so that back ends that draw only sprites show the effect. Set it up before the object's first
// frame; the dots are made at Start.
class DotBurst : public Engine::Component {
public:
    std::string sprite = "particle_dot";
    Engine::Color color = Engine::Color::White();
    int count = 8;
    // Side of a dot in world units at the start of the burst.
    float size = 0.3f;
    // How far the dots fly over the system's duration.
    float distance = 1.0f;
    std::string sortingLayer = "GlobalEffects";
    int sortingOrder = 0;

    bool WantsFrame() const override;
    bool MayWantFrame() const override { return true; }
    bool DotsShown() const { return _shown; }

protected:
    void OnStart() override;
    void OnFrame(float dt) override;

private:
    void AimDots();
    void Show(float progress);
    void Hide();

    Engine::Ref<Engine::ParticleSystem> _system;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _dots;
    std::vector<Engine::Vector2> _directions;
    int _plays = 0;
    bool _shown = false;
};

}  // namespace Particles
