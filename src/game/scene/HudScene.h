#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
class ReferenceModule;
}  // namespace Core::Modules

namespace Scenes {

// Builds the HUD counters along the top edge (coins, diamonds, farm income, the rank bar, the porters
// booster timer; the dollars and city income counters wait hidden for the city) and points the interface
// and reference modules at them and at their effect targets.
class HudScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module,
                      Core::Modules::ReferenceModule* references);
};

}  // namespace Scenes
