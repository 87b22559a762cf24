/*
 * Assembles one run inside an App the caller owns. The scripted input goes in first, then either
 * the test scene, which needs nothing more, or the game with its desktop services. Each service is
 * owned by a member here and handed to the game as a raw pointer, so this object has to outlive
 * the scenes it builds. With a window, the game is built later, through a callback given to the
 * intro scene.
 */
#include "common/GameLaunch.h"

#include <fstream>
#include <sstream>
#include <utility>
#include "common/InputScript.h"
#include "common/TestScene.h"

#include "engine/app/App.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "game/scene/GameScene.h"
#include "game/scene/IntroScene.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "platform/services/AnalyticsJsonLines.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/DesktopAnalyticsBackEnd.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/DesktopGameAnalyticsService.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/DesktopReachabilityService.h"
#include "platform/services/DesktopSocialEventsService.h"
#include "platform/services/FileRemoteConfigService.h"
#include "platform/services/SandboxStoreService.h"

namespace Launcher {
namespace {

// The attribution key and store id of the build; the values are never logged.
void ReadAnalyticsSettings(const std::filesystem::path& file, SDK::AnalyticsServices& analytics) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is accepted silently and both settings keep their values; only
    // unusable content is worth a warning.
    if (!in) {
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = Engine::TryParse(text.str());
    if (!json || !json->is_object()) {
        Engine::Log::Warning(
            "Content: analytics.json is not a JSON object; the attribution settings stay empty");
        return;
    }
    // A key that is absent or holds something other than a string reads as empty, so one bad entry
    // does not affect the other.
    const auto read = [&json](const char* key) {
        const auto it = json->find(key);
        return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    analytics.attributionDeveloperKey = read("attributionDeveloperKey");
    analytics.storeId = read("storeId");
}

}  // namespace

GameLaunch::GameLaunch(Engine::App& app, const LaunchOptions& options, const std::filesystem::path& dataDir) {
    // Added before the test scene returns early, so scripted input works there as well as in the
    // game.
    if (!options.script.empty()) {
        app.GetScene().CreateNode("InputScript").AddComponent<InputScript>(options.script);
    }
    if (options.testScene) {
        TestScene::Build(app.GetScene());
        return;
    }
    // Has to come before buildGame can run, so that the save module knows its folder when the game
    // is built.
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
    // The four services below hold on to this writer by reference. It is created before them, and
    // its member is declared before theirs, so it is also destroyed after them.
    _analyticsLines =
        std::make_unique<Platform::AnalyticsJsonLines>(Platform::AnalyticsJsonLines::DefaultFile(dataDir));
    _analytics = std::make_unique<Platform::DesktopAnalyticsBackEnd>(app, *_analyticsLines);
    _attribution = std::make_unique<Platform::DesktopAttributionService>(app, *_analyticsLines);
    _gameAnalytics = std::make_unique<Platform::DesktopGameAnalyticsService>(*_analyticsLines);
    _social = std::make_unique<Platform::DesktopSocialEventsService>(app, *_analyticsLines);
    services.analytics.backEnd = _analytics.get();
    services.analytics.attribution = _attribution.get();
    services.analytics.gameAnalytics = _gameAnalytics.get();
    ReadAnalyticsSettings(options.contentDir / "analytics.json", services.analytics);
    services.social = _social.get();
    _store = std::make_unique<Platform::SandboxStoreService>(
        app, Platform::SandboxStoreService::DefaultCatalogue(options.contentDir), dataDir);
    services.store = _store.get();
    // The intro scene may call this after the constructor has returned, so the services, content
    // path and consent are captured by value. Only the app, which outlives the call, is captured
    // by reference.
    auto buildGame = [&app, services, contentDir = options.contentDir, consent = options.analyticsConsent] {
        Scenes::GameScene::Build(app, contentDir, services);
        if (consent) {
            // What the consent screen records once the player has chosen.
            SDK::AnalyticsManager::SetAnalyticsConsent(*consent);
            Core::Game::SetGDPRConfigured(true);
        }
    };
    // The window opens on the splash; the headless program starts the game at once.
    if (options.headless) {
        buildGame();
    } else {
        Scenes::IntroScene::Build(app, options.contentDir, std::move(buildGame));
    }
}

// Defined here because the header only forward-declares the services, and unique_ptr needs the
// complete types to delete them.
GameLaunch::~GameLaunch() = default;

}  // namespace Launcher
