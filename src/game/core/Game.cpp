/*
 * Holds the game's shared state behind static methods and ties the save, the scene and the events
 * together. Nearly everything lives in the single GameState that State() returns; persisted facts
 * go through SaveModule instead. Locations must be registered before one can be loaded:
 * LoadLocation stores the choice and dresses the scene from the location's data, and
 * ChangeLocation wraps it in the events that let other code follow. OnLoad saves the managers and
 * then settles offline income along one of its paths. Reset takes all of this back to the start,
 * along with the save, configuration and analytics modules it rests on.
 */
#include "game/core/Game.h"

#include <algorithm>
#include <array>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/ICityOfflineIncome.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/economy/configuration/RemoteBalanceTexts.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventsManager.h"

namespace Core {
namespace {

// Seconds without activity at which a report is sent. They must stay in ascending order:
// SetInactivityTime raises its mark as it goes, so a larger step placed first would hide the
// smaller ones.
constexpr std::array<int, 4> kInactivitySteps{60, 300, 600, 1800};

}  // namespace

// The slow path behind TryGet. A miss is cached as well: null is stored with the current
// generation, so asking for an absent module costs one search until the list changes. Name and
// type must both match, which keeps the caller's cast from void* valid.
void* Game::LookUpModule(CachedModule& cached, std::string_view name, std::type_index type) {
    const GameState& state = State();
    cached.module = nullptr;
    for (const auto& entry : state.modules) {
        if (entry.name == name && entry.type == type) {
            cached.module = entry.module.get();
            break;
        }
    }
    cached.generation = _moduleGeneration;
    return cached.module;
}

// Runs in registration order. A module registered by another's Initialize is not in the snapshot,
// so this call does not initialize it.
void Game::InitializeModules() {
    // A snapshot: an Initialize that registers another module must not invalidate the walk.
    std::vector<IInitializable*> order;
    for (const auto& entry : State().modules) {
        if (entry.initializable != nullptr) {
            order.push_back(entry.initializable);
        }
    }
    for (IInitializable* module : order) {
        module->Initialize();
    }
}

std::vector<std::string> Game::ModuleNames() {
    std::vector<std::string> names;
    for (const auto& entry : State().modules) {
        names.push_back(entry.name);
    }
    return names;
}

// The language is set again from the saved choice or, when none is saved, from the one the
// localization already has.
void Game::RegisterLanguages(std::vector<Language> languages) {
    State().languages = std::move(languages);
    State().localization->SetLanguage(CurrentLanguage());
}

void Game::RegisterLocations(std::vector<std::shared_ptr<Gameplay::Location>> locations,
                             std::shared_ptr<Modules::ReferenceModule> references) {
    State().references = std::move(references);
    State().locations = std::move(locations);
    // The saved location is read within the table: a new table may read it as another one.
    Modules::SaveModule::ForgetCurrentLocation();
    // Runs last, so a location's Initialize already finds the full table and the new references in
    // place.
    for (const auto& location : State().locations) {
        location->Initialize();
    }
}

// Compares with i2Key and returns the first match, or -1 when there is none. LoadLocation ignores
// -1.
int Game::GetLocationIndex(std::string_view name) {
    const auto& locations = State().locations;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        if (locations[i]->i2Key == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Throws for an index outside the table, since there is no location to refer to; LoadLocation just
// returns in that case. The reference is valid while the location stays registered.
Gameplay::Location& Game::GetCurrentLocation() {
    const int index = Modules::SaveModule::CurrentLocationId();
    const auto& locations = State().locations;
    if (index < 0 || index >= static_cast<int>(locations.size())) {
        throw std::out_of_range("Current location " + std::to_string(index) + " is not registered");
    }
    return *locations[static_cast<std::size_t>(index)];
}

void Game::LoadInitialLocation() {
    LoadLocation(Modules::SaveModule::CurrentLocationId());
}

// An index outside the table leaves both the save and the scene alone. With no references
// registered, the choice is still stored and only the scene work is skipped. Each scene object is
// looked up through Get() and passed over when that gives null.
void Game::LoadLocation(int locationIndex) {
    const auto& locations = State().locations;
    if (locationIndex < 0 || locationIndex >= static_cast<int>(locations.size())) {
        return;
    }
    Modules::SaveModule::SetCurrentLocation(locationIndex);
    const Gameplay::Location& location = *locations[static_cast<std::size_t>(locationIndex)];
    if (auto* references = State().references.get()) {
        // The loop below indexes location.fields by the scene's field number, so too few details
        // would read past the end. More are fine: with 5 scene fields and 6 details, the sixth is
        // unused.
        if (location.fields.size() < references->fields.size()) {
            throw std::logic_error("Location " + location.i2Key +
                                   " has fewer field details than the scene has fields");
        }
        for (std::size_t i = 0; i < references->fields.size(); ++i) {
            if (auto* field = references->fields[i].Get()) {
                field->SetDetails(location.fields[i]);
            }
        }
        for (auto& ground : references->grounds) {
            if (auto* renderer = ground.Get()) {
                renderer->sprite = location.backgroundGround;
            }
        }
        for (auto& tree : references->trees) {
            if (auto* renderer = tree.Get()) {
                renderer->sprite = location.tree;
            }
        }
        if (auto* renderer = references->topBackground.Get()) {
            renderer->sprite = location.backgroundTop;
        }
        if (auto* renderer = references->farmTopBar.Get()) {
            renderer->sprite = location.farmTopBar;
        }
        if (auto* renderer = references->tractorGarage.Get()) {
            renderer->sprite = location.tractorGarage;
        }
    }
    Engine::Log::Info("Loaded location " + std::to_string(locationIndex) + " | Prestige " +
                      std::to_string(Modules::SaveModule::GetLocationPrestige(locationIndex)));
}

// The order matters to handlers: OnStateReset is raised while the old location is still current,
// the other two once the new one is loaded and the camera is back at its start. OnEconomyRefresh
// comes first, so OnLocationChange handlers run after the economy's.
void Game::ChangeLocation(int locationIndex) {
    OnStateReset.RaiseGuarded("OnStateReset");
    LoadLocation(locationIndex);
    if (auto* references = State().references.get()) {
        if (auto* camera = references->scrollCamera.Get()) {
            camera->GetNode().SetPosition({0.0f, 0.0f, -10.0f});
        }
    }
    OnEconomyRefresh.RaiseGuarded("OnEconomyRefresh");
    OnLocationChange.RaiseGuarded("OnLocationChange");
}

// The prestige is stored before the location is loaded again, so the log line in LoadLocation and
// the event handlers read the value after the change. The analytics event goes out last.
void Game::SetLocationPrestige(int locationIndex) {
    Modules::SaveModule::SetLocationPrestige(locationIndex);
    ChangeLocation(locationIndex);
    SDK::EventsManager::LocationPrestige();
}

// The list does not own its collections. Each must be removed before it is destroyed, because
// OnLoad calls Save through these pointers.
void Game::AddManagerCollection(Gameplay::Managers::ManagersCollection* collection) {
    State().managersCollections.push_back(collection);
}

void Game::RemoveManagerCollection(const Gameplay::Managers::ManagersCollection* collection) {
    std::erase(State().managersCollections, collection);
}

// The older save's value is only the fallback, used while the current save has no session of its
// own. It is looked up on every call, as the argument is evaluated first.
std::int64_t Game::Session() {
    return Modules::SaveModule::LoadGlobalValue<std::int64_t>(
        "session", SaveConverter::GetGlobalValue<std::int64_t>("session", 0));
}

void Game::SetSession(std::int64_t value) {
    Modules::SaveModule::SaveGlobalValue<std::int64_t>("session", value);
}

int Game::TimeElapsed() {
    return Modules::SaveModule::LoadGlobalValue<int>("time_elapsed",
                                                     SaveConverter::GetGlobalValue<int>("time_elapsed", 0));
}

void Game::SetTimeElapsed(int seconds) {
    Modules::SaveModule::SaveGlobalValue<int>(Modules::SaveModule::PlayTimeKey, seconds);
}

bool Game::IsGDPRConfigured() {
    return Modules::SaveModule::LoadGlobalValue<bool>(
        "gdpr_configured", SaveConverter::GetGlobalValue<bool>("gdpr_configured", false));
}

void Game::SetGDPRConfigured(bool value) {
    Modules::SaveModule::SaveGlobalValue<bool>("gdpr_configured", value);
}

std::string Game::CurrentLanguage() {
    return Modules::SaveModule::LoadGlobalValue<std::string>("current_language",
                                                             State().localization->Language());
}

// Saved and applied before the event, so a handler that reads CurrentLanguage or a localized text
// gets the new language.
void Game::SetCurrentLanguage(const std::string& code) {
    Modules::SaveModule::SaveGlobalValue<std::string>("current_language", code);
    State().localization->SetLanguage(code);
    OnLanguageChange.Raise();
}

// Reports each step once per stretch of inactivity. A jump from 0 to 700 seconds reports 60, 300
// and 600 in one call and leaves the mark at 600, so the next report comes at 1800. Only a time of
// 0, which RegisterActivity passes, clears the mark; a smaller time above 0 does not.
void Game::SetInactivityTime(int seconds) {
    auto& state = State();
    state.inactivityTime = seconds;
    if (seconds == 0) {
        state.lastInactivityStep = 0;
        return;
    }
    for (int step : kInactivitySteps) {
        if (seconds >= step && state.lastInactivityStep < step) {
            state.lastInactivityStep = step;
            SDK::EventsManager::NoPlayerActivity(step);
            Engine::Log::Info("No player activity for " + std::to_string(seconds) + " seconds");
        }
    }
}

void Game::RefreshRemoteConfig() {
    if (auto* references = State().references.get()) {
        if (auto* node = references->remoteConfig.Get()) {
            if (auto* remoteConfig = node->GetComponent<SDK::RemoteConfig>()) {
                remoteConfig->Refresh();
            }
        }
    }
}

// Saves every managers collection first, then settles offline income in at most one place: not at
// all while the passive income screen is open, through the city when it is active, otherwise
// through the passive income module.
void Game::OnLoad() {
    // A snapshot, and each step on its own: one that fails must not keep the rest of the chain from running.
    const std::vector<Gameplay::Managers::ManagersCollection*> collections = State().managersCollections;
    for (auto* collection : collections) {
        try {
            collection->Save();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("OnLoad: saving a managers collection failed: ") + error.what());
        }
    }
    // TryGet rather than Get, since this may run before the module is registered, and Get would
    // throw.
    auto* passiveIncome = TryGet<Modules::PassiveIncomeModule>();
    // The open screen already holds what is owed.
    if (passiveIncome != nullptr && passiveIncome->IsPassiveIncomeViewOpen()) {
        return;
    }
    if (IsCityActive()) {
        if (auto* city = Modules::ReferenceModule::ComponentOn<ICityOfflineIncome>(
                &Modules::ReferenceModule::cityManager)) {
            city->TriggerPassiveIncome();
        } else if (!State().cityGapLogged) {
            // Logged once until the next Reset, so repeated calls without a city do not fill the
            // log.
            State().cityGapLogged = true;
            Engine::Log::Warning("Game: no city in the scene to settle its offline income");
        }
        // Returns even when no city was found: while the city is active, the passive income module
        // is never used in its place.
        return;
    }
    if (passiveIncome != nullptr) {
        passiveIncome->TriggerPassiveIncome(SDK::RemoteConfig::MinPassiveSeconds.Value(), false);
    }
}

void Game::Exit() {
    if (auto* app = State().app) {
        app->Quit();
    }
}

// Calling this again replaces the economy, so a reference taken from Economy() earlier must not be
// kept across the call.
void Game::InitiateEconomy() {
    State().economy = std::make_shared<::Core::Economy::Configuration::GameEconomy>(
        ::Core::Economy::Configuration::RemoteBalanceTexts());
}

::Core::Economy::Configuration::GameEconomy& Game::Economy() {
    if (!State().economy) {
        throw std::logic_error("The economy is read before the loading gate built it");
    }
    return *State().economy;
}

// Handlers are dropped first, so nothing that is torn down below can reach them through these
// events.
void Game::Reset() {
    OnLocationChange.Clear();
    OnLanguageChange.Clear();
    OnStateReset.Clear();
    OnEconomyRefresh.Clear();
    auto& state = State();
    state.modules.clear();
    // Counted up, not set back to 1: the cached pointers may lead to modules just destroyed, and a
    // repeated number would make TryGet hand them out again.
    ++_moduleGeneration;
    state.languages.clear();
    state.locations.clear();
    state.references.reset();
    state.managersCollections.clear();
    state.isCityActive = false;
    state.cityGapLogged = false;
    state.inactivityTime = 0;
    state.lastInactivityStep = 0;
    // A new object, so references from an earlier Localization() call end here.
    state.localization = std::make_unique<Engine::Localization>();
    state.app = nullptr;
    state.economy.reset();
    Modules::SaveModule::Reset();
    SaveConverter::Reset();
    SDK::RemoteConfig::Reset();
    SDK::AnalyticsManager::Reset();
}

}  // namespace Core
