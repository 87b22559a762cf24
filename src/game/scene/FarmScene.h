#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}
namespace Core::Modules {
class ReferenceModule;
}

namespace Scenes {

// Builds the fields down the scrolling farm from content/farm.json and lists them in the reference module.
class FarmScene {
public:
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::ReferenceModule& references, std::vector<std::string>& errors);
};

}  // namespace Scenes
