#pragma once

namespace Engine {
class Scene;
}
namespace Core::Modules {
class InterfaceModule;
}

namespace Scenes {

// Builds the loading cover over the whole view (the game's name, a picture and a progress bar, and the
// update notice that replaces them when this version must be updated) and hands it to the interface module.
class LoadingScene {
public:
    // The build's version code, until the build writes a version record of its own.
    static constexpr const char* kVersionCode = "1";

    static void Build(Engine::Scene& scene, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
