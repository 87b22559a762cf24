#pragma once

#include "game/scene/SceneParts.h"

namespace Engine {
class Node;
}

namespace Scenes {

// Builds the city from content/city.json: its ground and street, the slots in a row with their obstacles,
// build buttons, gates and roads, the shop catalogue's templates and the city camera's scroll area; the
// city lies far from the farm on the "City" layer, so only the city camera sees it.
class CityScene {
public:
    static constexpr float kCameraDepth = -0.5f;

    // Returns the city's root, or null when the layout cannot be read.
    static Engine::Node* Build(const SceneParts& parts);
};

}  // namespace Scenes
