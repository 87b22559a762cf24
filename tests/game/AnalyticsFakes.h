#pragma once

#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/SocialEventsManager.h"
#include "platform/services/AnalyticsCallRecord.h"
#include "platform/services/ScriptedAnalyticsBackEnd.h"
#include "platform/services/ScriptedAttributionService.h"
#include "platform/services/ScriptedGameAnalyticsService.h"
#include "platform/services/ScriptedSocialEventsService.h"

namespace GameTests {

// The four analytics services as recording fakes, one timeline for all of them.
class AnalyticsFakes {
public:
    explicit AnalyticsFakes(Engine::App& app) : backEnd(app, record) {}

    SDK::AnalyticsServices Services(bool devMode = false) {
        SDK::AnalyticsServices services;
        services.backEnd = &backEnd;
        services.attribution = &attribution;
        services.gameAnalytics = &gameAnalytics;
        services.attributionDeveloperKey = "testdevkey";
        services.storeId = "123";
        services.devMode = devMode;
        return services;
    }

    // The sender and the social manager in the scene; the back end is ready a frame later.
    void AddTo(Engine::Scene& scene, bool devMode = false) {
        scene.CreateNode("AnalyticsManager").AddComponent<SDK::AnalyticsManager>(Services(devMode));
        scene.CreateNode("SocialEventsManager").AddComponent<SDK::SocialEventsManager>(&social);
    }

    Platform::AnalyticsCallRecord record;
    Platform::ScriptedAnalyticsBackEnd backEnd;
    Platform::ScriptedAttributionService attribution{record};
    Platform::ScriptedGameAnalyticsService gameAnalytics{record};
    Platform::ScriptedSocialEventsService social{record};
};

}  // namespace GameTests

namespace GameTests {

// A sender ready to send, with consent, on an app of its own: for tests that drive game code without the
// whole game. The game's save store must be set up first (GameTestFolder).
class AnalyticsBed {
public:
    explicit AnalyticsBed(bool consent = true, bool devMode = false) {
        Core::Modules::SaveModule::SaveGlobalValue<bool>(SDK::AnalyticsManager::kConsentKey, consent);
        fakes.AddTo(app.GetScene(), devMode);
        app.Frame(1.0 / 60.0);
        app.Frame(1.0 / 60.0);
        fakes.record.Clear();
    }
    ~AnalyticsBed() { SDK::AnalyticsManager::Reset(); }
    AnalyticsBed(const AnalyticsBed&) = delete;
    AnalyticsBed& operator=(const AnalyticsBed&) = delete;

    // The back end's events, in order.
    std::vector<Platform::AnalyticsCall> BackEndEvents() const {
        std::vector<Platform::AnalyticsCall> events;
        for (const Platform::AnalyticsCall& call : fakes.record.Calls()) {
            if (call.IsEvent() && call.service == "backend") {
                events.push_back(call);
            }
        }
        return events;
    }
    // An event's own parameters, without the two stamps the sender adds last.
    static std::vector<Platform::AnalyticsParameter> OwnParams(const Platform::AnalyticsCall& call) {
        std::vector<Platform::AnalyticsParameter> params = call.params;
        if (params.size() >= 2 && params[params.size() - 2].name == "time_elapsed" &&
            params.back().name == "session") {
            params.resize(params.size() - 2);
        }
        return params;
    }
    void Clear() { fakes.record.Clear(); }

    Engine::App app;
    AnalyticsFakes fakes{app};
};

}  // namespace GameTests
