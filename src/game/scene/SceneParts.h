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

// What every builder of a part of the farm works with: the scene, the content folder its layout file lives
// in, the reference module its objects are listed in and the list a broken file adds its line to.
struct SceneParts {
    Engine::Scene& scene;
    const std::filesystem::path& contentFolder;
    Core::Modules::ReferenceModule& references;
    std::vector<std::string>& errors;
};

}  // namespace Scenes
