#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/core/IInitializable.h"
#include "game/gameplay/boosters/Booster.h"
#include "game/gameplay/boosters/BoosterState.h"
#include "game/gameplay/boosters/BoosterStates.h"

namespace Core::Modules {

// Timed income boosters (the inventory and the running ones), the ad boost and the porters booster,
// recomputed every second; their product scales truck pay and shop production.
class BoostersModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "BoostersModule";

    using Booster = Gameplay::Boosters::Booster;
    using BoosterState = Gameplay::Boosters::BoosterState;
    using States = Gameplay::Boosters::BoosterStates;
    using CurrentBoosterPair = std::optional<std::pair<float, BoosterState>>;

    Engine::Event<> OnInventoryChange;
    Engine::Event<> OnBoosterAdded;
    Engine::Event<> OnMultiplierChange;
    Engine::Event<> OnTimeRefresh;
    Engine::Event<> OnPortersBoosterStateChange;

    void Initialize() override;

    // Inventory in first-added order, units per booster.
    const std::vector<std::pair<Booster, int>>& BoostersInventory() const { return _inventory; }
    int UnitsOf(const Booster& booster) const;

    std::shared_ptr<States> BoosterStates() const;
    Engine::DateTime AdBoostTime() const;
    void SetAdBoostTime(Engine::DateTime time);
    Engine::DateTime PortersBoosterTime() const;
    void SetPortersBoosterTime(Engine::DateTime time);
    bool UsedAnyBooster() const;
    void SetUsedAnyBooster(bool used);
    int BoostersCounter() const;
    void SetBoostersCounter(int count);

    // Time left is never more than the boost's full length (the ad boost's cap, the porters booster's
    // duration), even when the clock was set back since it started.
    bool IsAdBoostActive() const { return AdBoostTime() > Engine::DateTime::Now(); }
    Engine::TimeSpan AdBoostTimeLeft() const;
    bool IsPortersBoosterActive() const { return PortersBoosterTime() > Engine::DateTime::Now(); }
    Engine::TimeSpan PortersBoosterTimeLeft() const;
    float CurrentAdBoostMultiplier() const;
    int MaxAdBoostDuration() const;

    float CurrentBoostersMultiplier() const { return _currentBoostersMultiplier; }
    void SetCurrentBoostersMultiplier(float value);
    float CurrentPortersBooster() const { return _currentPortersBooster; }
    void SetCurrentPortersBooster(float value);
    float CurrentGlobalMultiplier() const { return CurrentBoostersMultiplier() * CurrentAdBoostMultiplier(); }
    const CurrentBoosterPair& CurrentBooster() const { return _currentBooster; }
    bool IsAnyBoosterActive() const { return _currentBooster.has_value(); }
    bool IsAnyGlobalBoosterActive() const { return IsAnyBoosterActive() || IsAdBoostActive(); }

    void AddBooster(const Booster& booster, int amount);
    void UseBooster(const Booster& booster);
    void EnableAdBoost(std::optional<int> minutes = std::nullopt);
    void EnablePortersBooster();
    void RefreshCurrentBoost();
    // Lists every configured booster in the inventory, with 0 units where none is held.
    void SyncAvailableBoosters();
    // The icon of the multiplier's colour, else the first booster icon ("" when there is none).
    std::string GetBoosterIcon(float multiplier) const;
    void SaveBoosters();

private:
    // The refresh itself; the periodic one waits for the game to be ready, the one at game ready cannot.
    void Refresh();
    // Writes back every end date further away than its boost lasts (a clock set back since).
    void CapEndDates();
    std::pair<Booster, int>* Find(const Booster& booster);

    std::vector<std::pair<Booster, int>> _inventory;
    // No booster running means x1; they are not left at 0 until the first refresh.
    float _currentBoostersMultiplier = 1.0f;
    float _currentPortersBooster = 1.0f;
    CurrentBoosterPair _currentBooster;
    Engine::RoutineHandle _refresh;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Core::Modules
