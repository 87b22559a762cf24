/*
 * Keeps the booster inventory, the running boosters and two separate timed boosts, all stored as
 * end dates in global saves. Initialize rebuilds the inventory and then hooks up a refresh every
 * second, a refresh on game ready and on location change, and a save on each inventory change.
 * Each refresh first pulls back end dates that lie too far ahead, then recomputes the multipliers
 * and raises the events. Code that changes the inventory or the running states must raise
 * OnInventoryChange afterwards, because that is what writes both to the save.
 */
#include "game/core/modules/BoostersModule.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/json/Json.h"
#include "engine/json/OrderedMap.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Core::Modules {
namespace {

constexpr const char* kListKey = "boosters_list";
constexpr const char* kStatesKey = "global_boosters_states";

}  // namespace

void BoostersModule::Initialize() {
    _inventory.clear();
    // The save holds one element per unit, so equal boosters are folded into a count: A, B, A
    // becomes A with 2 units and B with 1. The inventory is cleared first so that units are not
    // counted twice.
    for (const Booster& booster : SaveModule::LoadGlobalValue<std::vector<Booster>>(kListKey, {})) {
        if (auto* entry = Find(booster)) {
            ++entry->second;
        } else {
            _inventory.emplace_back(booster, 1);
        }
    }
    if (Engine::App* app = Game::App()) {
        _refresh = app->GetScheduler().Every(1.0, [this] { RefreshCurrentBoost(); });
    }
    // The multipliers are right from the first frame the game is ready, not a second later.
    _subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] { Refresh(); }));
    _subscriptions.push_back(
        SDK::RemoteConfig::OnConfigChecked.Subscribe([this] { SyncAvailableBoosters(); }));
    _subscriptions.push_back(Game::OnLocationChange.Subscribe([this] { RefreshCurrentBoost(); }));
    // Subscribed after the load above, which fills the inventory without raising the event.
    _subscriptions.push_back(OnInventoryChange.Subscribe([this] { SaveBoosters(); }));
}

// The pointer goes into the vector, so adding an entry can invalidate it; use it before any
// insertion.
std::pair<BoostersModule::Booster, int>* BoostersModule::Find(const Booster& booster) {
    for (auto& entry : _inventory) {
        if (entry.first == booster) {
            return &entry;
        }
    }
    return nullptr;
}

int BoostersModule::UnitsOf(const Booster& booster) const {
    for (const auto& [held, units] : _inventory) {
        if (held == booster) {
            return units;
        }
    }
    return 0;
}

std::shared_ptr<BoostersModule::States> BoostersModule::BoosterStates() const {
    return SaveModule::LoadShared<States>(kStatesKey, true);
}

Engine::DateTime BoostersModule::AdBoostTime() const {
    return SaveModule::LoadGlobalValue<Engine::DateTime>("ad_boost_time", Engine::DateTime::Min());
}
void BoostersModule::SetAdBoostTime(Engine::DateTime time) {
    SaveModule::SaveGlobalValue<Engine::DateTime>("ad_boost_time", time);
}
Engine::DateTime BoostersModule::PortersBoosterTime() const {
    return SaveModule::LoadGlobalValue<Engine::DateTime>("porters_booster_time", Engine::DateTime::Min());
}
void BoostersModule::SetPortersBoosterTime(Engine::DateTime time) {
    SaveModule::SaveGlobalValue<Engine::DateTime>("porters_booster_time", time);
}
bool BoostersModule::UsedAnyBooster() const {
    return SaveModule::LoadGlobalValue<bool>("used_any_booster", false);
}
void BoostersModule::SetUsedAnyBooster(bool used) {
    SaveModule::SaveGlobalValue<bool>("used_any_booster", used);
}
int BoostersModule::BoostersCounter() const {
    return SaveModule::LoadGlobalValue<int>("boosters_counter", 0);
}
void BoostersModule::SetBoostersCounter(int count) {
    SaveModule::SaveGlobalValue<int>("boosters_counter", count);
}

namespace {

// Limits an end date to fullMinutes from now. With a full length of 120 minutes, an end 300
// minutes away becomes 120 minutes away, and one 50 minutes away is unchanged. Past dates pass
// through, so the time left computed from them is negative.
Engine::DateTime HeldTo(Engine::DateTime end, double fullMinutes) {
    const Engine::DateTime latest = Engine::DateTime::Now().AddMinutes(fullMinutes);
    return end > latest ? latest : end;
}

}  // namespace

Engine::TimeSpan BoostersModule::AdBoostTimeLeft() const {
    return HeldTo(AdBoostTime(), MaxAdBoostDuration()) - Engine::DateTime::Now();
}

Engine::TimeSpan BoostersModule::PortersBoosterTimeLeft() const {
    // The remote duration is in seconds while HeldTo takes minutes: 90 seconds become 1.5.
    const double minutes = static_cast<float>(SDK::RemoteConfig::PortersBoosterDuration) / 60.0;
    return HeldTo(PortersBoosterTime(), minutes) - Engine::DateTime::Now();
}

// Expired boosts are skipped, so their old end dates stay as saved.
void BoostersModule::CapEndDates() {
    const Engine::DateTime now = Engine::DateTime::Now();
    if (IsAdBoostActive()) {
        const Engine::DateTime held = now + AdBoostTimeLeft();
        if (held != AdBoostTime()) {
            SetAdBoostTime(held);
        }
    }
    if (IsPortersBoosterActive()) {
        const Engine::DateTime held = now + PortersBoosterTimeLeft();
        if (held != PortersBoosterTime()) {
            SetPortersBoosterTime(held);
        }
    }
    auto states = BoosterStates();
    bool moved = false;
    for (auto& [key, state] : states->entries) {
        // CapEndDate stands on the left of the || so that it runs for every state; the other way
        // round, the first one moved would stop the rest from being capped.
        moved = state.CapEndDate() || moved;
    }
    if (moved) {
        SaveModule::SaveGlobalValue(kStatesKey, *states);
    }
}

float BoostersModule::CurrentAdBoostMultiplier() const {
    return IsAdBoostActive() ? static_cast<float>(SDK::RemoteConfig::AdBoostMultiplier) : 1.0f;
}

// In minutes: 30 minutes per watch and at most 4 watches give 120.
int BoostersModule::MaxAdBoostDuration() const {
    return static_cast<int>(SDK::RemoteConfig::AdBoostMinutes) *
           static_cast<int>(SDK::RemoteConfig::AdBoostMaxAmount);
}

// Changes under 0.01 are dropped, so the refresh each second does not raise the event while
// nothing changes. The field is set before the event, so listeners read the new value.
void BoostersModule::SetCurrentBoostersMultiplier(float value) {
    if (std::fabs(value - _currentBoostersMultiplier) < 0.01f) {
        return;
    }
    _currentBoostersMultiplier = value;
    OnMultiplierChange.Raise();
}

void BoostersModule::SetCurrentPortersBooster(float value) {
    if (std::fabs(value - _currentPortersBooster) < 0.01f) {
        return;
    }
    _currentPortersBooster = value;
    OnPortersBoosterStateChange.Raise();
}

void BoostersModule::AddBooster(const Booster& booster, int amount) {
    // A booster with practically no duration or multiplier would do nothing, so it never enters
    // the inventory.
    if (std::fabs(booster.duration) < 0.01f || std::fabs(booster.multiplier) < 0.01f) {
        return;
    }
    if (auto* entry = Find(booster)) {
        entry->second += amount;
    } else {
        _inventory.emplace_back(booster, amount);
    }
    // The inventory is saved by this event before OnBoosterAdded listeners run.
    OnInventoryChange.Raise();
    OnBoosterAdded.Raise();
}

void BoostersModule::UseBooster(const Booster& booster) {
    auto* entry = Find(booster);
    // An entry can exist with 0 units, so finding it is not enough.
    if (entry == nullptr || entry->second < 1) {
        return;
    }
    SDK::EventsManager::BoosterActive(booster.multiplier);
    SetBoostersCounter(BoostersCounter() + 1);
    SetUsedAnyBooster(true);
    --entry->second;
    auto states = BoosterStates();
    // Running boosters are keyed by multiplier: using a second x2 booster lengthens the running x2
    // state, while an x3 booster gets a state of its own and runs beside it.
    if (auto* state = states->Find(booster.multiplier)) {
        state->AddMinutes(booster.duration);
    } else {
        states->entries.emplace_back(booster.multiplier, BoosterState(booster.duration));
    }
    RefreshCurrentBoost();
    // Raised last, so the save includes both the spent unit and the new running state.
    OnInventoryChange.Raise();
}

void BoostersModule::EnableAdBoost(std::optional<int> minutes) {
    const bool active = IsAdBoostActive();
    const Engine::DateTime start =
        active ? Engine::DateTime::Now() + AdBoostTimeLeft() : Engine::DateTime::Now();
    // A watch adds up to the cap and never takes time away.
    const double room =
        std::max(0.0, static_cast<double>(MaxAdBoostDuration()) - AdBoostTimeLeft().TotalMinutes());
    const double wanted = minutes ? *minutes : static_cast<int>(SDK::RemoteConfig::AdBoostMinutes);
    // With a cap of 120 minutes, 100 left and 30 wanted, the room is 20 and the boost ends 120
    // minutes from now. An inactive boost starts with the full wanted time, and a refresh then
    // trims anything beyond the cap.
    const double added = active ? std::min(wanted, room) : wanted;
    SetAdBoostTime(start.AddMinutes(added));
    RefreshCurrentBoost();
}

// Restarts the full duration from now; time still left is replaced, not added to.
void BoostersModule::EnablePortersBooster() {
    SetPortersBoosterTime(
        Engine::DateTime::Now().AddSeconds(static_cast<float>(SDK::RemoteConfig::PortersBoosterDuration)));
    RefreshCurrentBoost();
}

void BoostersModule::RefreshCurrentBoost() {
    if (SDK::RemoteConfig::IsGameReady()) {
        Refresh();
    }
}

void BoostersModule::Refresh() {
    CapEndDates();
    SetCurrentPortersBooster(IsPortersBoosterActive() ? 2.0f : 1.0f);
    float multiplier = 0.0f;
    CurrentBoosterPair earliest;
    for (const auto& [key, state] : BoosterStates()->entries) {
        if (!state.IsActive()) {
            continue;
        }
        // Multipliers of different running boosters add up: x2 and x3 together give x5, not x6.
        multiplier += key;
        // The booster that ends first becomes the current one.
        if (!earliest || state.EndDate() < earliest->second.EndDate()) {
            earliest = std::make_pair(key, state);
        }
    }
    // Set before the multiplier, so OnMultiplierChange listeners already see the matching current
    // booster.
    _currentBooster = earliest;
    // With nothing running the sum is 0, which would wipe out the income it scales, so 1 is used.
    SetCurrentBoostersMultiplier(earliest ? multiplier : 1.0f);
    OnTimeRefresh.Raise();
}

void BoostersModule::SyncAvailableBoosters() {
    for (const Booster& booster : Game::Economy().GlobalBoosters()) {
        // Held boosters keep their units. The 0-unit entries need no save, as SaveBoosters writes
        // nothing for them.
        if (Find(booster) == nullptr) {
            _inventory.emplace_back(booster, 0);
        }
    }
}

std::string BoostersModule::GetBoosterIcon(float multiplier) const {
    const auto* config = Game::TryGet<ConfigModule>();
    if (config == nullptr || config->boostersIcons.empty()) {
        return {};
    }
    // Two lookups, multiplier to colour and colour to icon; a miss in either falls through to the
    // first icon.
    if (const std::string* colour = Engine::Find(Game::Economy().GlobalBoostersColors(), multiplier)) {
        if (const std::string* icon = Engine::Find(config->boostersIcons, *colour)) {
            return *icon;
        }
    }
    return config->boostersIcons.front().second;
}

// Writes one element per unit, the form Initialize counts back up. The running states are saved
// with it, which is how UseBooster's change to them is stored.
void BoostersModule::SaveBoosters() {
    std::vector<Booster> list;
    for (const auto& [booster, units] : _inventory) {
        for (int i = 0; i < units; ++i) {
            list.push_back(booster);
        }
    }
    SaveModule::SaveGlobalValue(kListKey, list);
    SaveModule::SaveGlobalValue(kStatesKey, *BoosterStates());
}

}  // namespace Core::Modules
