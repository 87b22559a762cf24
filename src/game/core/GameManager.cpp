/*
 * Drives a session from the scene root's callbacks: creation fills the static Game registry and
 * then loads the initial location, and work that must wait for game ready or analytics is parked
 * in subscriptions. LoadGame is reached both from the delayed game-ready callback and from a
 * resume, and it sets the flag that lets a quit move the leave date. The clock, the autosave and
 * the delayed calls are bound to Life(), and removal also ends the held handles and subscriptions.
 */
#include "game/core/GameManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "game/core/AutoSave.h"
#include "game/core/Game.h"
#include "game/core/ICityOfflineIncome.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CameraSettingsModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventsManager.h"
#include "game/tutorials/IStartableTutorial.h"
#include "game/utils/MoreMath.h"

namespace Core {
namespace {

constexpr double kLoadDelaySeconds = 0.5;
constexpr double kMinimizedAfterSeconds = 2.0;
constexpr double kConsentCheckSeconds = 3.0;

// A tutorial module starts its lesson at game ready once it can; one that cannot yet is named in the log.
Engine::Subscription StartTutorialWhenReady(const std::shared_ptr<Core::IInitializable>& module,
                                            std::string_view name) {
    // Whether the module can start a lesson is found only at run time. A null module fails the
    // cast too and takes the same logged path.
    auto tutorial = std::dynamic_pointer_cast<Modules::IStartableTutorial>(module);
    if (tutorial == nullptr) {
        Engine::Log::Info(std::string(name) + ": the tutorial is not built yet");
        return {};
    }
    // The listener holds a weak pointer, so the subscription does not keep the module alive, and
    // an event arriving after the module is gone does nothing.
    return SDK::RemoteConfig::OnGameReady.Subscribe(
        [weak = std::weak_ptr<Modules::IStartableTutorial>(tutorial)] {
            if (auto started = weak.lock()) {
                started->StartTutorial();
            }
        });
}

// Never finishes by itself: it runs until its handle is stopped or its life ends. It waits before
// it counts, so the first second is added after one second, not at start. Each wake adds exactly 1
// to both counters and does not measure how long the wait really took.
Engine::Routine OneSecondTimer() {
    while (true) {
        co_await Engine::Wait::Seconds(1.0);
        Game::SetTimeElapsed(Utils::MoreMath::AddSaturating(Game::TimeElapsed(), 1));
        Game::SetInactivityTime(Utils::MoreMath::AddSaturating(Game::InactivityTime(), 1));
    }
}

}  // namespace

// The order matters: locations are registered together with the references, the modules are
// registered and initialised next, and only then is the initial location loaded.
void GameManager::OnCreate() {
    Game::RegisterLanguages(_setup.languages);
    Game::RegisterLocations(_setup.locations, _setup.references);
    RegisterModules();
    Game::LoadInitialLocation();
    // The farm tutorial starts before the city tutorial, as the registry orders them.
    _farmTutorialStart = SDK::RemoteConfig::OnGameReady.Subscribe(
        [weak = std::weak_ptr<Modules::FarmTutorialModule>(_setup.tutorialModule)] {
            if (auto tutorial = weak.lock()) {
                tutorial->StartTutorial();
            }
        });
    _cityTutorialStart =
        StartTutorialWhenReady(_setup.cityTutorialModule, Modules::CityTutorialModule::kModuleName);
    // The callback captures a raw this, so the subscription is kept in a member that OnRemove
    // resets.
    _analyticsReady =
        SDK::AnalyticsManager::OnAnalyticsReady.Subscribe([this] { SendInitialEventsOnceConsented(); });

    // Without an app the registry and subscriptions above still stand, but no clock or autosave
    // runs.
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->Touch().SetRecording(1.0f, 20.0f);
        _timer = app->GetScheduler().Start(OneSecondTimer(), {}, Engine::Segment::Slow, Life());
        _autosave = app->GetScheduler().Start(AutoSave::Run(), {}, Engine::Segment::Slow, Life());
    }
}

// Counts the new session before any module is initialised, and empties the registry first so that
// modules of an earlier root do not remain beside these. Registration order is also initialisation
// order, so moving a line changes which modules are set up before others.
void GameManager::RegisterModules() {
    Game::SetSession(Utils::MoreMath::AddSaturating(Game::Session(), std::int64_t{1}));
    Game::ClearModules();
    Game::RegisterModule(_setup.config);
    Game::RegisterModule(_setup.experienceModule);
    Game::RegisterModule(_setup.missionsModule);
    Game::RegisterModule(_setup.tutorialModule);
    Game::RegisterModule(_setup.cityTutorialModule);
    Game::RegisterModule(_setup.farmHits);
    // Modules built here rather than taken from _setup leave no pointer in this class; later code
    // looks them up through Game, as SaveTimeOfLeaving does for passive income.
    Game::RegisterModule(std::make_shared<Modules::CurrencyModule>());
    Game::RegisterModule(_setup.vegetables);
    Game::RegisterModule(_setup.farmers);
    Game::RegisterModule(_setup.references);
    Game::RegisterModule(std::make_shared<Modules::CameraSettingsModule>());
    Game::RegisterModule(_setup.interfaceModule);
    Game::RegisterModule(_setup.particleModule);
    Game::RegisterModule(_setup.audioModule);
    Game::RegisterModule(_setup.vibraModule);
    Game::RegisterModule(std::make_shared<Modules::PassiveIncomeModule>());
    Game::RegisterModule(_setup.poolModule);
    Game::RegisterModule(_setup.managersModule);
    Game::RegisterModule(std::make_shared<Modules::BoostersModule>());

    std::string names;
    for (const std::string& name : Game::ModuleNames()) {
        names += names.empty() ? name : ", " + name;
    }
    Engine::Log::Info("Registered modules: " + names);
    // Runs once the list is complete, so a module's Initialize can find modules registered after
    // it.
    Game::InitializeModules();
}

void GameManager::OnStart() {
    _setup.interfaceModule->InitializeScreens();
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->SetTargetFrameRate(60);
        // The load follows game ready by half a second: ready at 4.0 s means LoadGame at about 4.5
        // s. Binding the delay to Life() drops the call if this component goes away in between.
        _loadWhenReady = SDK::RemoteConfig::OnGameReady.Subscribe([this, app] {
            app->GetScheduler().After(
                kLoadDelaySeconds, [this] { LoadGame(); }, {}, Life());
        });
        _fingerDown = app->Touch().OnFingerDown.Subscribe([](Engine::Finger&) { Game::RegisterActivity(); });
    }
}

void GameManager::SendInitialEventsOnceConsented() {
    if (Game::IsGDPRConfigured()) {
        SDK::EventsManager::CallInitialEvents();
        return;
    }
    // The player has not chosen yet: look again until the consent screen has been answered.
    if (Engine::App* app = Engine::App::Of(*this)) {
        _initialEventsCheck = app->GetScheduler().Every(
            kConsentCheckSeconds,
            [this] {
                if (Game::IsGDPRConfigured()) {
                    // Stopped before the events are sent, so that no later check can send them a
                    // second time. An answer may be noticed up to about three seconds after it is
                    // given.
                    _initialEventsCheck.Stop();
                    SDK::EventsManager::CallInitialEvents();
                }
            },
            {}, Life());
    }
}

// Can run several times in a session, once for each qualifying resume. The flag is raised only
// after OnLoad returns and is not lowered again.
void GameManager::LoadGame() {
    Game::OnLoad();
    _loadedThisSession = true;
}

// Moves one date only, the city's or the farm location's, depending on the view shown. A missing
// target is logged and leaves the date as it was.
void GameManager::SaveTimeOfLeaving() {
    // While the city view is shown the farm's income is not running out of sight: the city's date is saved.
    if (Game::IsCityActive()) {
        if (auto* city = Modules::ReferenceModule::ComponentOn<ICityOfflineIncome>(
                &Modules::ReferenceModule::cityManager)) {
            city->SetLastOpenDate();
        } else {
            Engine::Log::Warning("GameManager: no city in the scene, the city's leave date is not saved");
        }
        return;
    }
    if (auto* passiveIncome = Game::TryGet<Modules::PassiveIncomeModule>()) {
        passiveIncome->SaveLocationDate();
    } else {
        Engine::Log::Warning("GameManager: no PassiveIncomeModule, the leave date is not saved");
    }
}

void GameManager::OnFrame(float) {
    Engine::App* app = Engine::App::Of(*this);
    // Reacts to the release, so holding the key down over many frames asks for a single hide.
    if (app != nullptr && app->Keys().WasReleasedThisFrame(Engine::Key::Escape)) {
        _setup.interfaceModule->BackButtonHide();
    }
}

// An ad can pause and resume the app without the player leaving, so while one plays neither the
// load nor the leave date is touched and only the sync runs.
void GameManager::OnAppPause(bool paused) {
    const bool playingAd = _setup.interfaceModule->IsPlayingAd();
    Engine::Log::Info(std::string("IsPlayingAd: ") + (playingAd ? "True" : "False"));
    if (!playingAd && !paused && SDK::RemoteConfig::IsChecked()) {
        LoadGame();
        return;
    }
    Engine::App* app = Engine::App::Of(*this);
    const double sinceStart = app != nullptr ? app->RealTimeSinceLaunch() : 0.0;
    // A pause in the first two seconds does not count as leaving: at 1.5 s only the sync below
    // runs, while at 10 s with the game ready the event and the date come first. With no app
    // sinceStart is 0, so this branch is skipped.
    if (paused && !playingAd && sinceStart > kMinimizedAfterSeconds && SDK::RemoteConfig::IsGameReady()) {
        SDK::EventsManager::GameMinimized();
        SaveTimeOfLeaving();
    }
    Modules::SaveModule::SyncMemoryFile();
}

// A quit before the first load keeps the older leave date but still syncs the file.
void GameManager::OnAppQuit() {
    if (_loadedThisSession) {
        SaveTimeOfLeaving();
    }
    Modules::SaveModule::SyncMemoryFile();
}

// The load, analytics and consent callbacks use this, so they must not outlive the component.
void GameManager::OnRemove() {
    _timer.Stop();
    _autosave.Stop();
    _fingerDown.Reset();
    _farmTutorialStart.Reset();
    _cityTutorialStart.Reset();
    _loadWhenReady.Reset();
    _analyticsReady.Reset();
    _initialEventsCheck.Stop();
}

}  // namespace Core
