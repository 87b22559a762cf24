#include "game/gameplay/farm/field/Belt.h"

#include "engine/scene/Node.h"
#include "game/gameplay/farm/field/ConveyorBelt.h"

namespace Gameplay::Farm {

void Belt::OnStart() {
    if (ConveyorBelt* owner = conveyor.Get()) {
        owner->AddSegment(*this);
    }
}

void Belt::OnRemove() {
    if (ConveyorBelt* owner = conveyor.Get()) {
        owner->RemoveSegment(*this);
    }
}

void Belt::Step(ConveyorBelt& owner, float step) {
    Engine::Node& node = GetNode();
    node.SetLocalPosition(node.LocalPosition() - Engine::Vector3{step, 0.0f, 0.0f});
    if (node.LocalPosition().x >= owner.destroyDistance) {
        return;
    }
    const Belt* last = owner.lastBelt.Get();
    const Engine::Vector3 behind = last != nullptr ? last->GetNode().LocalPosition() : node.LocalPosition();
    node.SetLocalPosition(behind + Engine::Vector3{owner.beltLength - kOverlap, 0.0f, 0.0f});
    owner.lastBelt = this;
}

}  // namespace Gameplay::Farm
