#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}

namespace Scenes {

// Builds the porters screen (three porter slots and the work-speed upgrade) and the porters booster
// screen under the interface root and lists them with the module.
class PortersScreensScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
