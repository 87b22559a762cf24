#pragma once

#include "engine/scene/Component.h"

namespace Core::Modules {

// Slides its node across the first field from left to right, over and over while it is shown, to show the
// swipe that harvests.
class SwipeHand : public Engine::Component {
public:
    // World units at scale 1 and seconds for one slide.
    float travel = 4.0f;
    float period = 1.4f;

    bool WantsFrame() const override { return true; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame(float dt) override;

private:
    float _centreX = 0.0f;
    float _time = 0.0f;
    bool _started = false;
};

}  // namespace Core::Modules
