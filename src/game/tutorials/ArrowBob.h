#pragma once

#include "engine/scene/Component.h"

namespace Core::Modules {

// Moves its node down toward the arrow's target and back, over and over, so that the eye finds it.
class ArrowBob : public Engine::Component {
public:
    // World units at scale 1, and seconds for one dip and return.
    float distance = 0.18f;
    float period = 0.9f;

    bool WantsFrame() const override { return true; }

protected:
    void OnStart() override;
    void OnFrame(float dt) override;

private:
    float _restY = 0.0f;
    float _time = 0.0f;
};

}  // namespace Core::Modules
