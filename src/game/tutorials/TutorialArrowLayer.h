#pragma once

namespace Engine {
class Node;
}

namespace Core::Modules {

// The object layer a tutorial arrow takes so that the camera drawing its target draws it too: the city's
// layer for city targets, the interface's layer for targets on screens and the HUD, else the farm's.
// This is the one place that knows how the cameras share the layers.
class TutorialArrowLayer {
public:
    static constexpr const char* kCityLayer = "City";
    static constexpr const char* kInterfaceLayer = "StageScrollIgnore";
    static constexpr const char* kWorldLayer = "Default";

    // target: the node of the renderer the arrow points at.
    static int For(const Engine::Node& target);
};

}  // namespace Core::Modules
