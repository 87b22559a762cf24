#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Gameplay::Farm {

class ConveyorBelt;

// One segment of a field conveyor: it moves towards the crate each frame and wraps to the back past the end.
class Belt : public Engine::Component {
public:
    // Segments overlap by this much where they meet, so no gap shows between them.
    static constexpr float kOverlap = 0.1f;

    Engine::Ref<ConveyorBelt> conveyor;

    bool WantsFrame() const override { return true; }

protected:
    void OnFrame(float dt) override;
};

}  // namespace Gameplay::Farm
