#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Node.h"
#include "game/interface/cards/FarmerCardDisplay.h"

namespace Scenes {

// The two faces of a manager card: the cover it shows face down, and the back with the manager's
// background, badge, name, booster and multiplier.
class FarmerCardFaces {
public:
    // Under node, the cover first; size is the card's.
    static void Build(Interface::FarmerCardDisplay& card, Engine::Node& node, Engine::Vector2 size);
};

}  // namespace Scenes
