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

// Builds the farm of the current location from content/farm.json, lists its objects in the reference module
// and gives the gameplay pools their templates.
class FarmScene {
public:
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::ReferenceModule& references, Core::Modules::PoolModule& pools,
                      std::vector<std::string>& errors);
};

}  // namespace Scenes
