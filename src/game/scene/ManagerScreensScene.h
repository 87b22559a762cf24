#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}

namespace Scenes {

// Builds the manager draw (four cards, the claim and the two retries) and the tutorial farmer's speech
// screen under the interface root and lists them with the module.
class ManagerScreensScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
