#pragma once

namespace Engine {
class Node;
}
namespace Core::Modules {
class InterfaceModule;
}

namespace Scenes {

// Builds the boosters screen (the running boost, the row of running boosters, the grid of owned boosters
// and offers), the ad-boost screen, and the HUD button that opens the first.
class BoostersScreensScene {
public:
    static void Build(Engine::Node& root, Core::Modules::InterfaceModule& module);
    // On the HUD's top group, beside the counters; the module keeps it as where claimed boosters fly.
    static void BuildButton(Engine::Node& root, Core::Modules::InterfaceModule& module);
};

}  // namespace Scenes
