#pragma once

#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/events/Subscription.h"
#include "engine/scheduler/Routine.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/core/IInitializable.h"

namespace Interface {
class IPassiveIncomeView;
}

namespace Core::Modules {

class InterfaceModule;

// What a location earns while the player is away: the time it was left, the reward with the ad boost's
// share, and paying it or offering it on the offline-earnings screen.
class PassiveIncomeModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "PassiveIncomeModule";
    static constexpr const char* kLocationDateKey = "location_date";

    void Initialize() override;

    // Now when the location was never left.
    Engine::DateTime GetLocationDate(int index) const;
    // Now less the leave date, between 0 (a clock set back) and "max_passive_days" days.
    Engine::TimeSpan TimeElapsed() const;
    Engine::TimeSpan GetTimeElapsed(int index) const;
    // The coins the location earned while away; never negative.
    double Reward() const;
    double GetReward(int index) const;

    // Marks now as the time the player left the current location; offline income counts from it.
    void SaveLocationDate();
    // Settles the current location's offline income once nothing covers the view; an absence of at most
    // minSeconds is not paid. A trigger while another one waits does nothing: the waiting one reads the
    // reward when it runs.
    void TriggerPassiveIncome(int minSeconds, bool fromCity);
    bool IsTriggerWaiting() const { return _waiting.IsRunning(); }
    // Pays the coins and marks the absence paid (the leave date moved to now) in the same save; an amount
    // that is not a number above 0 pays nothing. Without instantRefresh the counter waits for the coins'
    // flight.
    void PayOfflineIncome(double amount, bool instantRefresh = true);

    // The offline-earnings screen, while it is shown or waits under another screen.
    bool IsPassiveIncomeViewOpen() const;

private:
    Engine::Routine TriggerRoutine(int minSeconds, bool fromCity);
    bool IsViewCovered() const;
    void Settle(int minSeconds, bool fromCity);
    Interface::IPassiveIncomeView* View() const;

    InterfaceModule* _interfaceModule = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
    Engine::RoutineHandle _waiting;
    Engine::Lifetime _life;
    mutable bool _viewGapLogged = false;
    mutable bool _claimGapLogged = false;
};

}  // namespace Core::Modules
