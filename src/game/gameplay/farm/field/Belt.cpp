/*
 * Ties a belt segment's life to its conveyor: it registers on start, reports being switched on or
 * off so that the list of moving segments is rebuilt, and leaves on removal.
 */
#include "game/gameplay/farm/field/Belt.h"

#include "engine/scene/Node.h"
#include "game/gameplay/farm/field/ConveyorBelt.h"

namespace Gameplay::Farm {

void Belt::OnStart() {
    if (ConveyorBelt* owner = conveyor.Get()) {
        owner->AddSegment(*this);
    }
}

void Belt::OnEnable() {
    _moving = true;
    if (ConveyorBelt* owner = conveyor.Get()) {
        owner->SegmentSwitched();
    }
}

void Belt::OnDisable() {
    _moving = false;
    if (ConveyorBelt* owner = conveyor.Get()) {
        owner->SegmentSwitched();
    }
}

void Belt::OnRemove() {
    if (ConveyorBelt* owner = conveyor.Get()) {
        owner->RemoveSegment(*this);
    }
}

void Belt::WrapBehind(ConveyorBelt& owner) {
    Engine::Node& node = GetNode();
    const Belt* last = owner.lastBelt.Get();
    const Engine::Vector3 behind = last != nullptr ? last->GetNode().LocalPosition() : node.LocalPosition();
    // With the last segment at x 8, a length of 4 and an overlap of 0.1, this one lands at 11.9
    // and becomes the last itself.
    node.SetLocalPosition(behind + Engine::Vector3{owner.beltLength - kOverlap, 0.0f, 0.0f});
    owner.lastBelt = this;
}

}  // namespace Gameplay::Farm
