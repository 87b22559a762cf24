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

// Builds the row of porters at the end of the box conveyor from content/porters.json and lists them in the
// reference module; needs the conveyor built first.
class PortersScene {
public:
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::ReferenceModule& references, std::vector<std::string>& errors);
};

}  // namespace Scenes
