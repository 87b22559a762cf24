#pragma once

#include "game/scene/SceneParts.h"

namespace Scenes {

// Builds the farm of the current location from content/farm.json, lists its objects in the reference module
// and gives the gameplay pools their templates.
class FarmScene {
public:
    static void Build(const SceneParts& parts, Core::Modules::PoolModule& pools);
};

}  // namespace Scenes
