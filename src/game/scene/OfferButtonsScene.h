#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}  // namespace Core::Modules

namespace Scenes {

// Builds the offers' manager with its six button templates and hands it to the interface module.
class OfferButtonsScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
