#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Gameplay::Farm {

class ConveyorBelt;

// One segment of a field conveyor: it moves towards the crate each frame and wraps to the back past the end.
// Its conveyor steps it, so a field's segments cost one update a frame between them.
class Belt : public Engine::Component {
public:
    // Segments overlap by this much where they meet, so no gap shows between them.
    static constexpr float kOverlap = 0.1f;

    Engine::Ref<ConveyorBelt> conveyor;

    // Moves a segment's node step units towards the crate; true once it has passed end and must wrap. Inline,
    // as the conveyor steps every segment every frame. Only x moves.
    static bool Advance(Engine::Node& node, float step, float end) {
        Engine::Vector3 at = node.LocalPosition();
        at.x -= step;
        node.SetLocalPosition(at);
        return !(at.x >= end);
    }
    // Lines the segment up behind the conveyor's last one.
    void WrapBehind(ConveyorBelt& owner);
    // Enabled and in an active tree: only then does its conveyor step it.
    bool IsMoving() const { return _moving; }

protected:
    // Joins its conveyor's walk once it runs, at the place it would take in the scene's own.
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;

private:
    bool _moving = false;
};

}  // namespace Gameplay::Farm
