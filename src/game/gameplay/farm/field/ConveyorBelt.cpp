#include "game/gameplay/farm/field/ConveyorBelt.h"

#include "game/core/Game.h"
#include "game/core/modules/ConfigModule.h"

namespace Gameplay::Farm {

float ConveyorBelt::ConveyorSpeed() const {
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    return config != nullptr ? config->farmConveyorSpeed : 0.0f;
}

}  // namespace Gameplay::Farm
