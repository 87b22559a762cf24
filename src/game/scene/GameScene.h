#pragma once

#include <filesystem>

namespace Engine {
class App;
class Node;
}  // namespace Engine

namespace Platform {
class IRemoteConfigService;
class IReachabilityService;
class IHapticsService;
class IRewardedAdService;
}  // namespace Platform

namespace Scenes {

// The phone services the scene's service objects talk to; they must outlive the scene.
struct GameServices {
    Platform::IRemoteConfigService* remoteConfig = nullptr;
    Platform::IReachabilityService* reachability = nullptr;
    // None: the device cannot vibrate.
    Platform::IHapticsService* haptics = nullptr;
    // None: every rewarded video fails, and the gap is logged.
    Platform::IRewardedAdService* ads = nullptr;
    bool devMode = false;
};

// Builds the game's scene from the content folder: the cameras and the scene root that starts the game.
class GameScene {
public:
    static Engine::Node& Build(Engine::App& app, const std::filesystem::path& contentFolder,
                               const GameServices& services = {});
};

}  // namespace Scenes
