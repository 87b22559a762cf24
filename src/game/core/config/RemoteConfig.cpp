/*
 * Fills the configuration wrappers with defaults, overwrites them with fetched values, and holds
 * the game at a loading gate until values arrive or the wait runs out. OnStart launches two
 * independent routines: one fetches once analytics is ready and retries a few times, the other
 * polls the shared loaded flag. When the gate ends, the economy is built from whatever the
 * wrappers hold at that moment, and then the ready events are raised. Values applied later still
 * reach the wrappers, but the gate does not run again to rebuild the economy.
 */
#include "game/core/config/RemoteConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteDefaults.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/LoadingScreen.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace SDK {
namespace {

// An empty path means that no folder has been chosen; ContentFolder then fills in the default.
std::filesystem::path& ContentFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// A folder defined at build time wins; otherwise the relative path is resolved against the working
// directory.
std::filesystem::path DefaultContentFolder() {
#ifdef QUILLO_CONTENT_DIR
    return QUILLO_CONTENT_DIR;
#else
    return "content";
#endif
}

// The wrappers are static objects that outlive the list, so each is reset to a blank one first;
// emptying the list alone would leave the old values readable.
template <class Wrapper>
void ClearList(std::vector<Wrapper*>& list) {
    for (Wrapper* wrapper : list) {
        *wrapper = Wrapper();
    }
    list.clear();
}

}  // namespace

// The list keeps the wrapper's address and Apply writes through it later, so a wrapper must stay
// in place while it is registered. Of the Make overloads, only this one lets the caller choose
// savePersistent.
void RemoteConfig::Make(RemoteConfigInt& wrapper, const char* name, int defaultValue, RemoteRange range,
                        bool savePersistent) {
    wrapper = RemoteConfigInt(name, defaultValue, savePersistent, true, RemoteTextKind::Plain, range);
    Ints.push_back(&wrapper);
}

void RemoteConfig::Make(RemoteConfigFloat& wrapper, const char* name, float defaultValue, RemoteRange range) {
    wrapper = RemoteConfigFloat(name, defaultValue, false, true, RemoteTextKind::Plain, range);
    Floats.push_back(&wrapper);
}

void RemoteConfig::Make(RemoteConfigBool& wrapper, const char* name, bool defaultValue) {
    wrapper = RemoteConfigBool(name, defaultValue, false, true);
    Bools.push_back(&wrapper);
}

void RemoteConfig::MakeText(RemoteConfigString& wrapper, const char* name, std::string defaultValue) {
    wrapper = RemoteConfigString(name, std::move(defaultValue), false, true, RemoteTextKind::Plain);
    Strings.push_back(&wrapper);
}

void RemoteConfig::MakeList(RemoteConfigString& wrapper, const char* name, RemoteTextKind kind,
                            std::string defaultValue) {
    wrapper = RemoteConfigString(name, std::move(defaultValue), false, true, kind);
    Strings.push_back(&wrapper);
}

// The default text is read during this call, so a folder set with SetContentFolder must be in
// place before the key table is made.
void RemoteConfig::MakeJson(RemoteConfigString& wrapper, const char* name, std::string_view fallback) {
    wrapper = RemoteConfigString(name, RemoteDefaults::JsonText(ContentFolder(), name, fallback), false, true,
                                 RemoteTextKind::Json);
    Strings.push_back(&wrapper);
}

void RemoteConfig::ClearWrappers() {
    ClearList(Ints);
    ClearList(Bools);
    ClearList(Strings);
    ClearList(Floats);
}

// An unknown key and an empty configuration both give an empty string, so a caller cannot tell
// them apart.
std::string RemoteConfig::GetRemoteValueForKey(std::string_view key) {
    return key == "MoreGamesConfig" ? MoreGamesConfig.Value() : std::string();
}

void RemoteConfig::SetContentFolder(std::filesystem::path folder) {
    ContentFolderSetting() = std::move(folder);
}

const std::filesystem::path& RemoteConfig::ContentFolder() {
    auto& folder = ContentFolderSetting();
    if (folder.empty()) {
        folder = DefaultContentFolder();
    }
    return folder;
}

// Leaves the wrappers blank and unregistered, without their table defaults: InitializeRemoteParams
// has to run again before they are of use. Event handlers and a folder set earlier are dropped
// too, so both must be set up anew.
void RemoteConfig::Reset() {
    ClearWrappers();
    ContentFolderSetting().clear();
    _isLoaded = false;
    _loadsCount = 0;
    _isChecked = false;
    _isGameReady = false;
    OnConfigLoaded.Clear();
    OnConfigRefreshed.Clear();
    OnConfigChecked.Clear();
    OnGameReady.Clear();
}

// Making the wrappers here, ahead of both routines, lets them be read before a fetch has finished.
void RemoteConfig::OnCreate() {
    Engine::Log::Info(std::string("*** Remote Config - devMode: ") + (_devMode ? "True" : "False") + " ***");
    InitializeRemoteParams();
}

// The gate does not wait for analytics: if that event never comes, no fetch starts, yet the gate
// still ends by its own limits. The handler drops its own subscription first, so a repeated event
// cannot start a second fetch routine.
void RemoteConfig::OnStart() {
    _analyticsReady = AnalyticsManager::OnAnalyticsReady.Subscribe([this] {
        _analyticsReady.Reset();
        if (Engine::App* app = Engine::App::Of(*this)) {
            app->GetScheduler().Start(FetchRoutine(), {}, Engine::Segment::Update, Life());
        }
    });
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Start(LoadingGate(), {}, Engine::Segment::Update, Life());
    }
}

void RemoteConfig::OnRemove() {
    _analyticsReady.Reset();
}

// An offline check uses up an attempt just as a failed fetch does, so a device that stays offline
// gives up after three checks, about three seconds. Without a service all the attempts pass with
// no wait between them.
Engine::Routine RemoteConfig::FetchRoutine() {
    int attempts = 0;
    while (!_isLoaded) {
        if (attempts == kFetchAttempts) {
            co_return;
        }
        ++attempts;
        if (InternetConnectionChecker::CheckInternetConnection(false)) {
            StartFetch();
            while (!_fetchComplete) {
                co_await Engine::Wait::RealSeconds(kFetchPollSeconds);
            }
        } else {
            co_await Engine::Wait::RealSeconds(kFetchPollSeconds);
        }
    }
}

// The flag is lowered before Fetch is called; lowering it afterwards could erase an answer that
// arrived during the call and leave FetchRoutine polling forever.
void RemoteConfig::StartFetch() {
    _fetchComplete = false;
    if (_service == nullptr) {
        _fetchComplete = true;
        return;
    }
    // The answer may come after this component is gone, so the captured life is tested before any
    // member is touched.
    _service->Fetch(0.0, [this, life = Life()] {
        if (life.IsAlive()) {
            OnFetchComplete();
        }
    });
}

// The flag goes up only after Apply, so when FetchRoutine wakes it already sees _isLoaded and
// stops. A failed fetch leaves the wrappers as they were and lets the loop try again.
void RemoteConfig::OnFetchComplete() {
    if (_service->LastFetchStatus() == Platform::RemoteFetchStatus::Success) {
        _service->Activate();
        Apply();
    }
    _fetchComplete = true;
}

// Judges each key on its own: one that is absent, ill-typed or out of range is logged and skipped,
// its wrapper keeps the value it had, and the rest are still applied. The configuration counts as
// loaded even if no key was accepted.
void RemoteConfig::Apply() {
    using Engine::Log;
    Log::Info("*** [ReadRemoteConfig] READY ***");
    Log::Info("*** [ReadQueuedValues] Odpalam ***");
    const std::vector<std::string> allKeys = _service->Keys();
    const std::set<std::string, std::less<>> fetched(allKeys.begin(), allKeys.end());
    Log::Info("*** [ReadQueuedValues] - allKeys count: " + std::to_string(allKeys.size()));

    auto keyToRead = [&](const std::string& name) {
        std::string dev = "dev_" + name;
        return _devMode && fetched.contains(dev) ? dev : name;
    };
    auto notOfType = [](const std::string& key, const char* type) {
        Log::Warning("Remote Config key " + key + " is not of type " + type + " in the remote configuration");
    };
    // A well-typed value the game cannot use (a zero duration, a negative price) is refused the same way:
    // it would be remembered and used at every later start.
    auto accepted = [](const auto& wrapper, const std::string& key, const auto& value) {
        if (wrapper.InRange(value)) {
            return true;
        }
        std::string line = "Remote Config key " + key + " is out of range: " + wrapper.Describe(value);
        // Only numbers get their valid range in the warning; for texts this branch is discarded at
        // compile time.
        if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
            line += " (valid: " + wrapper.Range().Describe() + ")";
        }
        Log::Warning(line + "; keeping " + wrapper.ToString());
        return false;
    };

    for (RemoteConfigInt* wrapper : Ints) {
        const std::string key = keyToRead(wrapper->Name());
        if (!fetched.contains(key)) {
            Log::Info("Brak w Remote Config klucza (int): " + key);
            continue;
        }
        // A value beyond 32 bits would wrap into another number: it is as ill-typed as a text.
        const auto value = _service->GetInt64(key);
        // Must come before the casts below: 3000000000 is above the limit of 2147483647 and is
        // refused here instead of being narrowed.
        if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
            *value > std::numeric_limits<std::int32_t>::max()) {
            notOfType(key, "int");
            continue;
        }
        if (!accepted(*wrapper, key, static_cast<int>(*value))) {
            continue;
        }
        wrapper->SetValue(static_cast<int>(*value));
        Log::Info(key + " = " + wrapper->ToString());
    }
    for (RemoteConfigBool* wrapper : Bools) {
        const std::string key = keyToRead(wrapper->Name());
        if (!fetched.contains(key)) {
            Log::Info("Brak w Remote Config klucza (bool): " + key);
            continue;
        }
        const auto value = _service->GetBool(key);
        if (!value) {
            notOfType(key, "bool");
            continue;
        }
        wrapper->SetValue(*value);
        Log::Info("bool " + key + " = " + wrapper->ToString() + "  " + (*value ? "True" : "False"));
    }
    for (RemoteConfigString* wrapper : Strings) {
        const std::string key = keyToRead(wrapper->Name());
        if (!fetched.contains(key)) {
            Log::Info("Brak w Remote Config klucza (string): " + key);
            continue;
        }
        // Tables and lists are kept for later starts too, so a malformed one would break every start
        // until a good one is fetched: it must parse before it replaces the current text.
        const auto value = _service->GetString(key);
        if (!value || !wrapper->Accepts(*value)) {
            notOfType(key, wrapper->Kind() == RemoteTextKind::Json    ? "JSON"
                           : wrapper->Kind() == RemoteTextKind::Plain ? "string"
                                                                      : "list");
            continue;
        }
        if (!accepted(*wrapper, key, *value)) {
            continue;
        }
        wrapper->SetValue(*value);
        Log::Info(key + " = " + wrapper->Value());
    }
    for (RemoteConfigFloat* wrapper : Floats) {
        const std::string key = keyToRead(wrapper->Name());
        if (!fetched.contains(key)) {
            Log::Info("Brak w Remote Config klucza (float): " + key);
            continue;
        }
        // Floats are fetched as text so that a decimal comma works too: "0,5" becomes "0.5" before
        // parsing. Infinity and NaN are then refused, since neither is usable in later arithmetic.
        std::string text = _service->GetString(key).value_or(std::string());
        std::replace(text.begin(), text.end(), ',', '.');
        const auto value = Engine::InvariantNumber::TryParseFloat(text);
        if (!value || !std::isfinite(*value)) {
            notOfType(key, "float");
            continue;
        }
        if (!accepted(*wrapper, key, *value)) {
            continue;
        }
        wrapper->SetValue(*value);
        Log::Info("Float " + key + " = " + wrapper->ToString());
    }

    // The flag and the counter change before the events are raised, so a handler that asks
    // IsLoaded or LoadsCount sees the finished state. The first apply raises OnConfigLoaded alone,
    // the second and later ones OnConfigRefreshed alone.
    _isLoaded = true;
    ++_loadsCount;
    if (_loadsCount == 1) {
        OnConfigLoaded.Raise();
    } else {
        Log::Info("*** RemoteConfig zostal odswiezony ***");
        OnConfigRefreshed.Raise();
    }
}

// Polls every 0.2 seconds and ends on the first of three conditions: values loaded, 9 seconds
// passed, or the tenth failed connection check. A device offline from the start is let through
// after about 10 * 0.2 = 2 seconds instead of waiting the full 9.
Engine::Routine RemoteConfig::LoadingGate() {
    Engine::App* app = Engine::App::Of(*this);
    const double start = app->RealTimeSinceLaunch();
    int offlineChecks = 0;
    auto timedOut = [app, start] { return app->RealTimeSinceLaunch() - start >= kGateLimitSeconds; };
    if (!_isLoaded && !timedOut()) {
        co_await Engine::Wait::RealSeconds(kGateStepSeconds);
        while (true) {
            // The counter grows only when the check fails, because && skips the increment while
            // online. It is not set back by a good check, so ten failures spread over the wait
            // also end it.
            if (!InternetConnectionChecker::CheckInternetConnection(false) &&
                ++offlineChecks >= kGateOfflineChecks) {
                break;
            }
            if (_isLoaded || timedOut()) {
                break;
            }
            co_await Engine::Wait::RealSeconds(kGateStepSeconds);
        }
    }
    Engine::Log::Info("*** Loading gate passed after " +
                      Engine::InvariantNumber::ToFixed(app->RealTimeSinceLaunch() - start, 1, false) +
                      " s (loaded: " + (_isLoaded ? "True" : "False") +
                      ", offline checks: " + std::to_string(offlineChecks) + ") ***");
    EndGate();
}

// The order matters: the economy exists before any handler runs, and IsChecked is already true
// inside the handlers.
void RemoteConfig::EndGate() {
    Core::Game::InitiateEconomy();
    _isChecked = true;
    // Every module waits on these two: a handler that throws must not keep the others, or the game, waiting.
    OnConfigChecked.RaiseGuarded("OnConfigChecked");
    OnGameReady.RaiseGuarded("OnGameReady");
    _isGameReady = true;
    // Comes after both events, so the loading screen is told to go on only once the handlers have
    // had their turn; a missing screen is merely logged.
    auto* interfaceModule = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (interfaceModule != nullptr && interfaceModule->loadingScreen) {
        interfaceModule->loadingScreen->ForceUpdateHandler();
    } else {
        Engine::Log::Warning("Loading gate: no loading screen to hide");
    }
}

// Returns without waiting for the answer. A success goes through Apply and raises
// OnConfigRefreshed; a failure changes no value and raises no event.
void RemoteConfig::Refresh() {
    if (!_isLoaded || !InternetConnectionChecker::CheckInternetConnection(false)) {
        return;
    }
    StartFetch();
}

}  // namespace SDK
