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

// Builds the tractor at the garage from content/tractor.json and lists it in the reference module.
class TractorScene {
public:
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::ReferenceModule& references, std::vector<std::string>& errors);
};

}  // namespace Scenes
