#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}
namespace Core::Modules {
class PoolModule;
class ReferenceModule;
}  // namespace Core::Modules

namespace Scenes {

// Builds the top of the farm from content/farm_store.json: the store building, the carton loader, the box
// conveyor and the truck road, with the templates of the carton and truck pools.
class FarmStoreScene {
public:
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::ReferenceModule& references, Core::Modules::PoolModule& pools,
                      std::vector<std::string>& errors);
};

}  // namespace Scenes
