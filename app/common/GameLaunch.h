#pragma once

#include <filesystem>
#include <memory>

#include "common/LaunchOptions.h"

namespace Engine {
class App;
}
namespace Platform {
class AnalyticsJsonLines;
class DesktopAdService;
class DesktopAnalyticsBackEnd;
class DesktopAttributionService;
class DesktopGameAnalyticsService;
class DesktopSocialEventsService;
class DesktopHapticsService;
class DesktopReachabilityService;
class FileRemoteConfigService;
class SandboxStoreService;
}  // namespace Platform

namespace Launcher {

// Builds what one run shows (the game, or the engine's test scene) with the desktop stand-ins of the phone
// services, and keeps those alive for as long as the app runs.
class GameLaunch {
public:
    GameLaunch(Engine::App& app, const LaunchOptions& options, const std::filesystem::path& dataDir);
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

private:
    std::unique_ptr<Platform::DesktopHapticsService> _haptics;
    std::unique_ptr<Platform::DesktopReachabilityService> _reachability;
    std::unique_ptr<Platform::FileRemoteConfigService> _remoteConfig;
    std::unique_ptr<Platform::DesktopAdService> _ads;
    std::unique_ptr<Platform::AnalyticsJsonLines> _analyticsLines;
    std::unique_ptr<Platform::DesktopAnalyticsBackEnd> _analytics;
    std::unique_ptr<Platform::DesktopAttributionService> _attribution;
    std::unique_ptr<Platform::DesktopGameAnalyticsService> _gameAnalytics;
    std::unique_ptr<Platform::DesktopSocialEventsService> _social;
    std::unique_ptr<Platform::SandboxStoreService> _store;
};

}  // namespace Launcher
