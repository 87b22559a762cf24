#pragma once

#include <filesystem>

#include "game/services/analytics/AnalyticsServices.h"

namespace Engine {
class App;
class Node;
}  // namespace Engine

namespace Platform {
class IRemoteConfigService;
class IReachabilityService;
class IHapticsService;
class IRewardedAdService;
class IInAppStoreService;
class ISocialEventsService;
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
    // The analytics back end, attribution and game analytics; none given: analytics stay off.
    SDK::AnalyticsServices analytics;
    Platform::ISocialEventsService* social = nullptr;
    // None: the store never initialises, and every buy button says so.
    Platform::IInAppStoreService* store = nullptr;
    bool devMode = false;
};

// Builds the game's scene from the content folder: the cameras and the scene root that starts the game.
class GameScene {
public:
    static Engine::Node& Build(Engine::App& app, const std::filesystem::path& contentFolder,
                               const GameServices& services = {});
};

}  // namespace Scenes
