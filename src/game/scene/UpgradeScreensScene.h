#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}

namespace Scenes {

// Builds the farm and field upgrade screens under the interface root and lists them with the module.
class UpgradeScreensScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
