#pragma once

#include <filesystem>

#include "game/scene/GameServices.h"

namespace Engine {
class App;
class Node;
}  // namespace Engine

namespace Scenes {

// Builds the game's scene from the content folder: the cameras and the scene root that starts the game.
class GameScene {
public:
    static Engine::Node& Build(Engine::App& app, const std::filesystem::path& contentFolder,
                               GameServices services = {});
};

}  // namespace Scenes
