#include "common/GameLaunch.h"

#include "common/InputScript.h"
#include "common/TestScene.h"
#include "engine/app/App.h"
#include "game/core/modules/SaveModule.h"
#include "game/scene/GameScene.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/DesktopReachabilityService.h"
#include "platform/services/FileRemoteConfigService.h"

namespace Launcher {

GameLaunch::GameLaunch(Engine::App& app, const LaunchOptions& options, const std::filesystem::path& dataDir) {
    if (!options.script.empty()) {
        app.GetScene().CreateNode("InputScript").AddComponent<InputScript>(options.script);
    }
    if (options.testScene) {
        TestScene::Build(app.GetScene());
        return;
    }
    Core::Modules::SaveModule::SetDataFolder(dataDir);
    _haptics = std::make_unique<Platform::DesktopHapticsService>();
    _reachability = std::make_unique<Platform::DesktopReachabilityService>(app, options.offline);
    _remoteConfig = std::make_unique<Platform::FileRemoteConfigService>(
        app, options.remoteConfig.value_or(Platform::FileRemoteConfigService::DefaultFile(dataDir)));
    _ads = std::make_unique<Platform::DesktopAdService>(app);
    Scenes::GameServices services;
    services.ads = _ads.get();
    services.remoteConfig = _remoteConfig.get();
    services.reachability = _reachability.get();
    services.haptics = _haptics.get();
    services.devMode = options.devMode;
    Scenes::GameScene::Build(app, options.contentDir, services);
}

GameLaunch::~GameLaunch() = default;

}  // namespace Launcher
