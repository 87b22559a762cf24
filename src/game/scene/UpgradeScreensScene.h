#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}
namespace Interface {
class ScreenFrame;
}
namespace Interface::Screens {
class UpgradeRewardScreenBase;
}

namespace Scenes {

// Builds the farm and field upgrade screens under the interface root and lists them with the module.
class UpgradeScreensScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
    // The milestone group, the buy-amount switch and the buy button every upgrade screen shares.
    static void BuildCommon(Interface::Screens::UpgradeRewardScreenBase& screen,
                            Interface::ScreenFrame& frame);
};

}  // namespace Scenes
