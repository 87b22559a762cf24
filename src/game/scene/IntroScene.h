#pragma once

#include <filesystem>
#include <functional>

namespace Engine {
class App;
class Node;
}  // namespace Engine

namespace Scenes {

// The splash the desktop opens on: the loading cover's look with the game's name and a loading line, so
// that it and the game's own loading view read as one loading screen. After the delay set in
// content/config.json ("introLoadDelay") it gives way to buildNext.
class IntroScene {
public:
    static constexpr float kDefaultLoadDelay = 1.0f;

    static Engine::Node& Build(Engine::App& app, const std::filesystem::path& contentFolder,
                               std::function<void()> buildNext);
    // The delay from config.json; the default when the file or the value is missing or not a number.
    static float ReadLoadDelay(const std::filesystem::path& contentFolder);
};

}  // namespace Scenes
