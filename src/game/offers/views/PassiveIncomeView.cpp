/*
 * Shows offline earnings in a plain window or, after a long absence, in the next entry of a
 * configured cycle. ShowEarnings parks the earnings in _next, and the base Show leads to
 * GetCurrentSettings, which moves them to _held for the reward to read. OnExit drops them and
 * advances the saved counter if the showing was a long-absence one.
 */
#include "game/offers/views/PassiveIncomeView.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/CycleJson.h"
#include "game/offers/events/AdOfferType.h"

namespace Interface::ConfigurableComponents::Views {

PassiveIncomeView::PassiveIncomeView() {
    offer = Events::AdOffer(Events::AdOfferType::PassiveIncome, "null", "auto");
}

int PassiveIncomeView::Counter() {
    return Core::Modules::SaveModule::LoadGlobalValue<int>(kCounterKey, 0);
}

bool PassiveIncomeView::ShowModule() {
    auto* passiveIncome = Core::Game::TryGet<Core::Modules::PassiveIncomeModule>();
    return passiveIncome != nullptr && IsLongAbsence(passiveIncome->TimeElapsed());
}

bool PassiveIncomeView::IsLongAbsence(Engine::TimeSpan timeAway) {
    const double hours = timeAway.TotalSeconds() / 3600.0;
    return hours >= static_cast<double>(static_cast<int>(SDK::RemoteConfig::HoursToShowPassiveIncomeModule));
}

void PassiveIncomeView::Show() {
    Engine::Log::Info("Show() - passive income view");
    RewardView::Show();
    SetInitTimestamp();
}

void PassiveIncomeView::ShowPassiveIncome(double reward, Engine::TimeSpan timeAway) {
    ShowEarnings({reward, timeAway, false});
}

void PassiveIncomeView::ShowCityPassiveIncome(double reward, Engine::TimeSpan timeAway) {
    ShowEarnings({reward, timeAway, true});
}

void PassiveIncomeView::ShowEarnings(const OfflineEarnings& earnings) {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // The open view holds its own absence, which is paid when the player collects it.
    if (IsVisible() || (module != nullptr && module->IsInStack(*this))) {
        Engine::Log::Info("Offline earnings already shown; another " +
                          Engine::InvariantNumber::ToString(earnings.reward) + " is not offered");
        return;
    }
    Engine::Log::Info("Offline earnings shown: " + Engine::InvariantNumber::ToString(earnings.reward) +
                      " for " + Engine::InvariantNumber::ToString(earnings.timeAway.TotalSeconds()) +
                      " s away");
    // Not written to _held directly, because Show may first finish a closing showing, and its
    // OnExit would clear the new earnings.
    _next = earnings;
    Show();
    // Drops earnings that Show did not take, so a later plain Show cannot pick them up.
    _next.reset();
}

ViewSettings PassiveIncomeView::GetCurrentSettings() {
    // The exchange empties _next as it fills _held, so one set of earnings serves one showing; a
    // plain Show leaves _held empty.
    _held = std::exchange(_next, std::nullopt);
    // What the player is told they were away decides; without it (a plain Show), the farm's absence.
    _showsCycle = _held ? IsLongAbsence(_held->timeAway) : ShowModule();
    if (!_showsCycle) {
        return {kPlainWindow, std::nullopt};
    }
    if (_cycle.empty()) {
        FetchData();
    }
    const int count = static_cast<int>(_cycle.size());
    if (count == 0) {
        return {kPlainWindow, std::nullopt};
    }
    const int counter = Counter();
    // The counter wraps in both directions: with 4 entries, 9 gives 1 and -1 gives 3.
    return _cycle[static_cast<std::size_t>(((counter % count) + count) % count)];
}

void PassiveIncomeView::FetchData() {
    _cycle = CycleJson::Read(SDK::RemoteConfig::PassiveIncomeCycle.Name(),
                             SDK::RemoteConfig::PassiveIncomeCycle.Value(),
                             SDK::RemoteConfig::PassiveIncomeCycle.DefaultValue());
}

void PassiveIncomeView::OnExit() {
    _held.reset();
    // Uses the choice stored at opening; a plain showing leaves the cycle where it was.
    if (_showsCycle) {
        Core::Modules::SaveModule::SaveGlobalValue<int>(kCounterKey, Counter() + 1);
    }
}

}  // namespace Interface::ConfigurableComponents::Views
