#pragma once

#include "game/scene/SceneParts.h"

namespace Scenes {

// Builds the top of the farm from content/farm_store.json: the store building, the carton loader, the box
// conveyor and the truck road, with the templates of the carton and truck pools.
class FarmStoreScene {
public:
    static void Build(const SceneParts& parts, Core::Modules::PoolModule& pools);
};

}  // namespace Scenes
