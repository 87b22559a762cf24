#pragma once

#include "engine/scene/Scene.h"

namespace Launcher {

// A small stand-in scene for the desktop and headless programs until the game's own scene runs there:
// a camera, a few sprites of each shape, a title, rich text and a button that reacts to taps.
class TestScene {
public:
    static constexpr const char* kTapBoxName = "TapBox";

    // Returns the scene's root node.
    static Engine::Node& Build(Engine::Scene& scene);
};

}  // namespace Launcher
