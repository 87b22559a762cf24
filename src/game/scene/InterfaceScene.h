#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}
namespace Core::Modules {
class InterfaceModule;
class ReferenceModule;
}  // namespace Core::Modules

namespace Scenes {

// Builds the interface layer of the game's scene and points the interface module at it: the modal
// backdrop, the HUD's counters and options button, and the screens.
class InterfaceScene {
public:
    static constexpr const char* kLayer = "StageScrollIgnore";

    // Content the screens read and cannot use goes to errors, one line each.
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::InterfaceModule& module, std::vector<std::string>& errors,
                      Core::Modules::ReferenceModule* references = nullptr);
};

}  // namespace Scenes
