#pragma once

namespace Engine {
class Node;
}

namespace Scenes {

// The bottom bar with the city, farm and map buttons, anchored to the bottom edge of the view.
class NavigationBarScene {
public:
    static Engine::Node& Build(Engine::Node& root);
};

}  // namespace Scenes
