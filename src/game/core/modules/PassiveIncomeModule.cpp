/*
 * Turns the time since a location was left into coins. State resets and entering the city stamp
 * the leave date, while leaving the city or changing location triggers a settlement. A trigger
 * settles at once when the view is uncovered, and otherwise parks a routine that waits for that.
 * Settling works out elapsed time and reward afresh from the saved date, then either pays directly
 * or hands the amount to the screen. Paying moves the leave date to now, so the same absence is
 * not counted twice.
 */
#include "game/core/modules/PassiveIncomeModule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/IPassiveIncomeView.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Core::Modules {

// Can run again: old subscriptions and a waiting routine are dropped first, otherwise one event
// would trigger two settlements. Without an interface module the city events are not followed, but
// resets and location changes still are.
void PassiveIncomeModule::Initialize() {
    _subscriptions.clear();
    _waiting.Stop();
    _interfaceModule = Game::TryGet<InterfaceModule>();
    _subscriptions.push_back(Game::OnStateReset.Subscribe([this] { SaveLocationDate(); }));
    if (_interfaceModule != nullptr) {
        _subscriptions.push_back(_interfaceModule->OnCityStateChange.Subscribe([this] {
            if (Game::IsCityActive()) {
                SaveLocationDate();
            } else {
                // Time spent in the city counts as an absence from the location, measured from the
                // date stamped on entering it.
                TriggerPassiveIncome(1, true);
            }
        }));
    }
    _subscriptions.push_back(Game::OnLocationChange.Subscribe([this] { TriggerPassiveIncome(1, false); }));
}

Engine::DateTime PassiveIncomeModule::GetLocationDate(int index) const {
    // Read at call time: a cached "now" default would freeze and count the time since the first read.
    if (!SaveModule::SaveFile().KeyExists(SaveModule::LocationKey(index, kLocationDateKey))) {
        // A missing date gives an elapsed time of about zero, so a location that was never left
        // earns nothing.
        return Engine::DateTime::Now();
    }
    return SaveModule::LoadNLocationValue<Engine::DateTime>(index, kLocationDateKey, Engine::DateTime::Now());
}

Engine::TimeSpan PassiveIncomeModule::TimeElapsed() const {
    return GetTimeElapsed(SaveModule::CurrentLocationId());
}

Engine::TimeSpan PassiveIncomeModule::GetTimeElapsed(int index) const {
    const Engine::TimeSpan elapsed = Engine::DateTime::Now() - GetLocationDate(index);
    // The inner max keeps the upper bound at zero or more, as std::clamp needs ordered bounds. A
    // configured limit of 0 days therefore turns offline income off.
    const Engine::TimeSpan most =
        Engine::TimeSpan::FromDays(std::max(0, SDK::RemoteConfig::MaxPassiveDays.Value()));
    return std::clamp(elapsed, Engine::TimeSpan::Zero(), most);
}

double PassiveIncomeModule::Reward() const {
    return GetReward(SaveModule::CurrentLocationId());
}

// Splits the absence into boosted and plain whole seconds. With 100.5 s elapsed, 30.7 s boosted, a
// rate of 2 and a multiplier of 3, the plain part is floor(100.5 - 30) = 70 s for 140 coins and
// the boosted part 30 s for 180, 320 in total.
double PassiveIncomeModule::GetReward(int index) const {
    const Engine::DateTime date = GetLocationDate(index);
    const double elapsed = GetTimeElapsed(index).TotalSeconds();
    double boosted = 0.0;
    if (const auto* boosters = Game::TryGet<BoostersModule>()) {
        // The boost counts from the leave date: one that ended before it gives 0, and one that
        // outlasts the absence is cut to the elapsed time, which already respects the day limit.
        boosted = std::clamp((boosters->AdBoostTime() - date).TotalSeconds(), 0.0, elapsed);
    }
    const double rate = Economy::Configuration::GameEconomy::GetPassiveIncome(index);
    if (!std::isfinite(rate) || rate <= 0.0) {
        return 0.0;
    }
    const double multiplier = static_cast<double>(SDK::RemoteConfig::AdBoostMultiplier.Value());
    const double reward =
        std::floor(elapsed - std::floor(boosted)) * rate + std::floor(boosted) * rate * multiplier;
    // A product that overflows to infinity, or a NaN, becomes 0, which callers treat as nothing to
    // pay.
    return std::isfinite(reward) && reward > 0.0 ? reward : 0.0;
}

void PassiveIncomeModule::SaveLocationDate() {
    const Engine::DateTime now = Engine::DateTime::Now();
    Engine::Log::Info("saved date: " + now.ToString());
    // The false makes this a key of the current location, so each location keeps its own leave
    // date.
    SaveModule::SaveValue<Engine::DateTime>(kLocationDateKey, now, false);
}

void PassiveIncomeModule::TriggerPassiveIncome(int minSeconds, bool fromCity) {
    if (IsTriggerWaiting()) {
        return;
    }
    if (!IsViewCovered()) {
        Settle(minSeconds, fromCity);
        return;
    }
    Engine::App* app = Game::App();
    if (app == nullptr) {
        Engine::Log::Warning("Offline income waits for the view, but there is no app to wait in");
        return;
    }
    // The routine works through this, so it is started with the module's life token; the handle is
    // what IsTriggerWaiting asks.
    _waiting = app->GetScheduler().Start(TriggerRoutine(minSeconds, fromCity), {}, Engine::Segment::Update,
                                         _life.Token());
}

Engine::Routine PassiveIncomeModule::TriggerRoutine(int minSeconds, bool fromCity) {
    co_await Engine::Wait::Until([this] { return !IsViewCovered(); });
    // Both the time and the reward are read here, after the wait, so the seconds spent waiting are
    // included.
    Settle(minSeconds, fromCity);
}

// The open locations map or an active claim animation holds a settlement back. A missing interface
// module or animation does not, since waiting for it could last forever.
bool PassiveIncomeModule::IsViewCovered() const {
    if (_interfaceModule == nullptr) {
        return false;
    }
    if (_interfaceModule->IsLocationsMapOpened()) {
        return true;
    }
    const auto* claim = _interfaceModule->claimAnimation.Get();
    if (claim == nullptr && !_claimGapLogged) {
        _claimGapLogged = true;
        Engine::Log::Info("PassiveIncomeModule: no claim animation in the scene to wait for");
    }
    return claim != nullptr && claim->GetNode().ActiveInTree();
}

void PassiveIncomeModule::Settle(int minSeconds, bool fromCity) {
    const Engine::TimeSpan elapsed = TimeElapsed();
    // The limit itself is excluded: with minSeconds 1, exactly 1.0 s is ignored and 1.5 s goes on.
    if (elapsed.TotalSeconds() <= static_cast<double>(minSeconds)) {
        return;
    }
    const double reward = Reward();
    if (reward <= 0.0) {
        return;
    }
    // The screen already holds this absence; it is paid when the player collects it.
    if (IsPassiveIncomeViewOpen()) {
        return;
    }
    // A short trip to the city is paid without a screen. With a threshold of 60, 59 s is paid
    // directly and 60 s opens the screen; a location change goes to the screen whatever its
    // length.
    if (fromCity && elapsed.TotalSeconds() <
                        static_cast<double>(SDK::RemoteConfig::SecondsToTriggerPassiveWindow.Value())) {
        PayOfflineIncome(reward);
        return;
    }
    // Nothing here moves the leave date, so without a view the absence stays unpaid and keeps
    // growing until a later settlement.
    if (Interface::IPassiveIncomeView* view = View()) {
        view->ShowPassiveIncome(reward, elapsed);
    }
}

void PassiveIncomeModule::PayOfflineIncome(double amount, bool instantRefresh) {
    if (!std::isfinite(amount) || amount <= 0.0) {
        Engine::Log::Warning("Offline income of " + Engine::InvariantNumber::ToString(amount) +
                             " is not paid");
        return;
    }
    // Checked before the date is moved: without a currency module the absence must stay payable.
    auto* currency = Game::TryGet<CurrencyModule>();
    if (currency == nullptr) {
        Engine::Log::Warning("Offline income is not paid: there are no coins yet");
        return;
    }
    SaveLocationDate();
    currency->Coins().Add(amount, instantRefresh);
    Engine::Log::Info("Paid offline income: " + Engine::InvariantNumber::ToString(amount));
    SaveModule::SyncMemoryFile();
}

Interface::IPassiveIncomeView* PassiveIncomeModule::View() const {
    Interface::IPassiveIncomeView* view =
        _interfaceModule != nullptr ? _interfaceModule->Get<Interface::IPassiveIncomeView>() : nullptr;
    if (view == nullptr && !_viewGapLogged) {
        _viewGapLogged = true;
        Engine::Log::Warning("PassiveIncomeModule: no offline-earnings screen to show");
    }
    return view;
}

bool PassiveIncomeModule::IsPassiveIncomeViewOpen() const {
    if (_interfaceModule == nullptr) {
        return false;
    }
    // A null view passes through dynamic_cast as null, so a missing screen reads as not open.
    auto* screen =
        dynamic_cast<Interface::InterfaceScreen*>(_interfaceModule->Get<Interface::IPassiveIncomeView>());
    return screen != nullptr && (screen->IsVisible() || _interfaceModule->IsInStack(*screen));
}

}  // namespace Core::Modules
