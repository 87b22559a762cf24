#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}  // namespace Core::Modules

namespace Scenes {

// Builds the offer views (each a stacked screen with its window, module, exit button and colour
// backgrounds) and adds them to the interface module's screens.
class OfferViewsScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
