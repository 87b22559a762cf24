#pragma once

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

    static void Build(Engine::Scene& scene, Core::Modules::InterfaceModule& module,
                      Core::Modules::ReferenceModule* references = nullptr);
};

}  // namespace Scenes
