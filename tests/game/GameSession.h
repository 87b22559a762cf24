#pragma once

#include <functional>
#include <memory>

#include "game/AnalyticsFakes.h"
#include "game/GameTestFolder.h"
#include "game/core/config/RemoteConfig.h"
#include "game/scene/GameScene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/ScriptedAdService.h"
#include "platform/services/ScriptedHapticsService.h"
#include "platform/services/ScriptedReachabilityService.h"
#include "platform/services/ScriptedRemoteConfigService.h"
#include "platform/services/ScriptedStoreService.h"

namespace GameTests {

// The whole game on the headless back end, offline, in a fresh data folder.
class GameSession {
public:
    GameSession() { Launch(); }
    // A player who has answered the consent screen, giving or refusing analytics consent.
    explicit GameSession(bool analyticsConsent, const std::function<void()>& prepareSave = {}) {
        Core::Modules::SaveModule::SaveValueAndSync<bool>(SDK::AnalyticsManager::kConsentKey,
                                                          analyticsConsent, true);
        Core::Modules::SaveModule::SaveValueAndSync<bool>("gdpr_configured", true, true);
        if (prepareSave) {
            prepareSave();
        }
        Launch();
    }

    // A save prepared before the first launch (the tutorial's state, an older save, ...).
    explicit GameSession(const std::function<void()>& prepareSave) {
        prepareSave();
        Launch();
    }

    Headless::HeadlessPlatform& Platform() { return *_platform; }
    Engine::App& App() { return _platform->App(); }
    const GameTestFolder& Folder() const { return _folder; }
    Platform::ScriptedReachabilityService& Reachability() { return *_reachability; }
    // The device's haptics layer; like the device, it stays across relaunches.
    Platform::ScriptedHapticsService& Haptics() { return _haptics; }
    // The ad network: each launch starts with nothing queued, so every video is closed unrewarded.
    Platform::ScriptedAdService& Ads() { return *_ads; }
    Platform::ScriptedRemoteConfigService& Remote() { return *_remote; }
    // The platform store; like a device, it keeps its catalogue and unconfirmed purchases across launches.
    Platform::ScriptedStoreService& Store() { return _store; }
    // The analytics services of this launch, recording every call.
    AnalyticsFakes& Analytics() { return *_analytics; }

    // Builds the game scene again on the same data folder, as a player reopening the game.
    void Launch() {
        if (!_platform) {
            Headless::HeadlessOptions options;
            options.dataFolder = _folder.Path();
            _platform = std::make_unique<Headless::HeadlessPlatform>(options);
            Build(_platform->App());
        } else {
            _platform->Relaunch([this](Engine::App& app) { Build(app); });
        }
    }

    // Runs until the loading gate has let the game start (offline it takes ten checks).
    bool RunUntilReady() {
        return _platform->RunUntil([] { return SDK::RemoteConfig::IsGameReady(); }, 12.0);
    }

private:
    void Build(Engine::App& app) {
        _folder.Reopen();
        _remote = std::make_unique<Platform::ScriptedRemoteConfigService>(app);
        _reachability = std::make_unique<Platform::ScriptedReachabilityService>(app, false);
        _ads = std::make_unique<Platform::ScriptedAdService>(app);
        _analytics = std::make_unique<AnalyticsFakes>(app);
        Scenes::GameServices services;
        services.remoteConfig = _remote.get();
        services.reachability = _reachability.get();
        services.haptics = &_haptics;
        services.ads = _ads.get();
        services.analytics = _analytics->Services();
        services.social = &_analytics->social;
        _store.Attach(app);
        services.store = &_store;
        Scenes::GameScene::Build(app, QUILLO_CONTENT_DIR, services);
    }

    GameTestFolder _folder;
    Platform::ScriptedHapticsService _haptics;
    Platform::ScriptedStoreService _store;
    std::unique_ptr<Headless::HeadlessPlatform> _platform;
    std::unique_ptr<Platform::ScriptedRemoteConfigService> _remote;
    std::unique_ptr<Platform::ScriptedReachabilityService> _reachability;
    std::unique_ptr<Platform::ScriptedAdService> _ads;
    std::unique_ptr<AnalyticsFakes> _analytics;
};

}  // namespace GameTests
