#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Gameplay::Farm {

class Belt;

// The field conveyor next to the crate: its belt segments scroll towards the crate and wrap around for good.
class ConveyorBelt : public Engine::Component {
public:
    // The rearmost segment, the one a wrapping segment lines up behind.
    Engine::Ref<Belt> lastBelt;
    // Local x below which a segment wraps to the back.
    float destroyDistance = -4.0f;
    float beltLength = 4.0f;

    // The configuration's farm conveyor speed, in world units per second.
    float ConveyorSpeed() const;
    // How far a segment moves in a frame of dt seconds.
    Engine::Vector3 CalculatedSpeed(float dt) const { return {dt * ConveyorSpeed(), 0.0f, 0.0f}; }

    // Segments are stepped in the order they started; one that is off is passed over.
    void AddSegment(Belt& segment);
    void RemoveSegment(const Belt& segment);
    // A segment was switched on or off: which ones move is worked out again before the next step.
    void SegmentSwitched() { _movingStale = true; }

    bool WantsFrame() const override { return true; }

protected:
    void OnFrame(float dt) override;

private:
    struct Moving {
        Engine::Node* node;
        Belt* segment;
    };

    void RefreshMoving();

    // Each segment leaves the list when it is removed, so these never dangle.
    std::vector<Belt*> _segments;
    // The moving ones among them, in the same order, with their nodes at hand: a step reads no segment.
    std::vector<Moving> _moving;
    bool _movingStale = false;
};

}  // namespace Gameplay::Farm
