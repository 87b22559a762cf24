#include "game/gameplay/farm/field/ConveyorBelt.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/modules/ConfigModule.h"
#include "game/gameplay/farm/field/Belt.h"

namespace Gameplay::Farm {

float ConveyorBelt::ConveyorSpeed() const {
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    return config != nullptr ? config->farmConveyorSpeed : 0.0f;
}

void ConveyorBelt::AddSegment(Belt& segment) {
    _segments.push_back(&segment);
    _movingStale = true;
}

void ConveyorBelt::RemoveSegment(const Belt& segment) {
    std::erase(_segments, &segment);
    _movingStale = true;
}

void ConveyorBelt::RefreshMoving() {
    _moving.clear();
    for (Belt* segment : _segments) {
        if (segment->IsMoving()) {
            _moving.push_back({&segment->GetNode(), segment});
        }
    }
    _movingStale = false;
}

void ConveyorBelt::OnFrame(float dt) {
    // One speed for the whole frame: nothing changes the configuration while the segments move.
    const float step = CalculatedSpeed(dt).x;
    if (_movingStale) {
        RefreshMoving();
    }
    // Read once: the compiler cannot tell this float apart from the positions the moves write.
    const float end = destroyDistance;
    for (const Moving& each : _moving) {
        if (Belt::Advance(*each.node, step, end)) {
            each.segment->WrapBehind(*this);
        }
    }
}

}  // namespace Gameplay::Farm
