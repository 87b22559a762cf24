#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/events/Event.h"
#include "engine/text/Localization.h"
#include "game/core/IInitializable.h"
#include "game/core/Language.h"
#include "game/core/Location.h"

namespace Engine {
class App;
}
namespace Gameplay::Managers {
class ManagersCollection;
}
namespace Core::Modules {
class ReferenceModule;
}
namespace Core::Economy::Configuration {
class GameEconomy;
}

namespace Core {

// One module type's last registry answer and the list generation it was given under.
struct CachedModule {
    std::uint64_t generation = 0;
    void* module = nullptr;
};

// The game's static heart: modules by class name, locations, languages, the persisted session facts,
// play and inactivity time, and the location chain every location change and prestige runs through.
class Game {
public:
    static constexpr float RayDistance = 200.0f;

    static inline Engine::Event<> OnLocationChange;
    static inline Engine::Event<> OnLanguageChange;
    static inline Engine::Event<> OnStateReset;
    static inline Engine::Event<> OnEconomyRefresh;

    // Registry. Modules name themselves with a kModuleName constant (the class name without namespace).
    template <class T>
    static void RegisterModule(std::shared_ptr<T> module) {
        const std::string name = T::kModuleName;
        for (const auto& entry : State().modules) {
            if (entry.name == name) {
                throw std::logic_error("Module " + name + " is already registered");
            }
        }
        IInitializable* initializable = nullptr;
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            initializable = module.get();
        }
        State().modules.push_back({name, std::type_index(typeid(T)), std::move(module), initializable});
        ++_moduleGeneration;
    }

    template <class T>
    static T* Get() {
        if (T* module = TryGet<T>()) {
            return module;
        }
        const std::string_view name = T::kModuleName;
        for (const auto& entry : State().modules) {
            if (entry.name == name) {
                if (entry.type != std::type_index(typeid(T))) {
                    throw std::logic_error("Module " + std::string(name) +
                                           " is registered with another type");
                }
                return static_cast<T*>(entry.module.get());
            }
        }
        throw std::logic_error("Module " + std::string(name) + " is not registered");
    }

    // For callers that must work before a module exists (null when it is not registered).
    template <class T>
    static T* TryGet() {
        // Asked many times a frame: each module type keeps its last answer until the list changes.
        const CachedModule& cached = _cachedModule<T>;
        if (cached.generation == _moduleGeneration) {
            return static_cast<T*>(cached.module);
        }
        return static_cast<T*>(LookUpModule(_cachedModule<T>, T::kModuleName, std::type_index(typeid(T))));
    }

    static void ClearModules() {
        State().modules.clear();
        ++_moduleGeneration;
    }
    static void InitializeModules();
    static std::vector<std::string> ModuleNames();

    // Languages and locations.
    static void RegisterLanguages(std::vector<Language> languages);
    static const std::vector<Language>& Languages() { return State().languages; }
    static void RegisterLocations(std::vector<std::shared_ptr<Gameplay::Location>> locations,
                                  std::shared_ptr<Modules::ReferenceModule> references);
    static const std::vector<std::shared_ptr<Gameplay::Location>>& Locations() { return State().locations; }
    static Modules::ReferenceModule* References() { return State().references.get(); }
    static int GetLocationIndex(std::string_view name);
    static Gameplay::Location& GetCurrentLocation();
    static void LoadInitialLocation();
    static void ChangeLocation(int locationIndex);
    static void SetLocationPrestige(int locationIndex);

    static void AddManagerCollection(Gameplay::Managers::ManagersCollection* collection);
    static void RemoveManagerCollection(const Gameplay::Managers::ManagersCollection* collection);
    static const std::vector<Gameplay::Managers::ManagersCollection*>& ManagersCollections() {
        return State().managersCollections;
    }

    static bool IsCityActive() { return State().isCityActive; }
    static void SetCityActive(bool active) { State().isCityActive = active; }

    // Persisted session facts; their defaults come from the older save of returning players.
    static std::int64_t Session();
    static void SetSession(std::int64_t value);
    static int TimeElapsed();
    static void SetTimeElapsed(int seconds);
    static std::int64_t TimeElapsedMinutes() { return static_cast<std::int64_t>(TimeElapsed() / 60); }
    static bool IsGDPRConfigured();
    static void SetGDPRConfigured(bool value);
    static std::string CurrentLanguage();
    static void SetCurrentLanguage(const std::string& code);
    static bool IsCurrentLanguageJapanese() { return CurrentLanguage() == "ja"; }

    static int InactivityTime() { return State().inactivityTime; }
    static void SetInactivityTime(int seconds);
    static void RegisterActivity() { SetInactivityTime(0); }

    static Engine::Localization& Localization() { return *State().localization; }

    // The running engine; null in tests that drive the game without one.
    static Engine::App* App() { return State().app; }
    static void SetApp(Engine::App* app) { State().app = app; }

    // Builds the balance tables from the current remote values; the loading gate calls it once.
    static void InitiateEconomy();
    // Throws std::logic_error before InitiateEconomy. Its tables are read-only; only the passive income it
    // keeps beside them changes.
    static ::Core::Economy::Configuration::GameEconomy& Economy();
    // Asks the scene's remote configuration (ReferenceModule::remoteConfig) to fetch again.
    static void RefreshRemoteConfig();

    static void OnLoad();
    static void Exit();

    // Back to a fresh start: no modules, locations or handlers; the save store is dropped too.
    static void Reset();

private:
    struct ModuleEntry {
        std::string name;
        std::type_index type;
        std::shared_ptr<void> module;
        IInitializable* initializable;
    };

    struct GameState {
        std::vector<ModuleEntry> modules;
        std::vector<Language> languages;
        std::vector<std::shared_ptr<Gameplay::Location>> locations;
        std::shared_ptr<Modules::ReferenceModule> references;
        std::vector<Gameplay::Managers::ManagersCollection*> managersCollections;
        bool isCityActive = false;
        bool cityGapLogged = false;
        int inactivityTime = 0;
        int lastInactivityStep = 0;
        std::unique_ptr<Engine::Localization> localization = std::make_unique<Engine::Localization>();
        Engine::App* app = nullptr;
        std::shared_ptr<::Core::Economy::Configuration::GameEconomy> economy;
    };

    // Inline, as module lookups are made many times a frame.
    static GameState& State() {
        static GameState state;
        return state;
    }
    // The registered module of that name and type, or null, kept in cached.
    static void* LookUpModule(CachedModule& cached, std::string_view name, std::type_index type);

    // The registry's lookup cache, one entry per module type, beside the list's generation: it moves
    // whenever modules come or go and never repeats, so an answer cached from an older list is redone.
    static inline std::uint64_t _moduleGeneration = 1;
    template <class T>
    static inline CachedModule _cachedModule{};
    static void LoadLocation(int locationIndex);
};

}  // namespace Core
