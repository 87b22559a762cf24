#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Node;
class Scene;
}  // namespace Engine
namespace Core::Modules {
class InterfaceModule;
}

namespace Scenes {

// Builds the claim pop-up from content/claim_animation.json over the screens, closed, and hands it to the
// interface module; its booster flight lands on the HUD's boosters button, so the HUD is built first.
class ClaimAnimationScene {
public:
    static constexpr const char* kFileName = "claim_animation.json";

    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::InterfaceModule& module, std::vector<std::string>& errors);
};

}  // namespace Scenes
