#pragma once

#include <filesystem>

namespace Core::Modules {
class FarmTutorialModule;
class InterfaceModule;
class ReferenceModule;
}  // namespace Core::Modules

namespace Engine {
class Scene;
}

namespace Scenes {

// Hands the farm tutorial what it points at, shows and hides, once the farm and the interface are built,
// and builds what is its own: the arrow and the swipe hand over the first field.
class FarmTutorialScene {
public:
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::FarmTutorialModule& tutorial,
                      const Core::Modules::ReferenceModule& references,
                      const Core::Modules::InterfaceModule& interface);
};

}  // namespace Scenes
