#pragma once

#include "game/scene/SceneParts.h"

namespace Scenes {

// Builds the tractor at the garage from content/tractor.json and lists it in the reference module.
class TractorScene {
public:
    static void Build(const SceneParts& parts);
};

}  // namespace Scenes
