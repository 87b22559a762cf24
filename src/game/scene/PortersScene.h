#pragma once

#include "game/scene/SceneParts.h"

namespace Scenes {

// Builds the row of porters at the end of the box conveyor from content/porters.json and lists them in the
// reference module; needs the conveyor built first.
class PortersScene {
public:
    static void Build(const SceneParts& parts);
};

}  // namespace Scenes
