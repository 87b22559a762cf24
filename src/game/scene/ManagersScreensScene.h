#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}

namespace Scenes {

// Builds the managers list (tabs, the assigned manager's row, the scrolling rows, hire and unassign), the
// sale screen and the current-manager screen under the interface root and lists them with the module.
class ManagersScreensScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
