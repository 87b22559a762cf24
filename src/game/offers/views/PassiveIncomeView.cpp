#include "game/offers/views/PassiveIncomeView.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/SaveModule.h"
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
    if (passiveIncome == nullptr) {
        return false;
    }
    const double hours = passiveIncome->TimeElapsed().TotalSeconds() / 3600.0;
    return hours >= static_cast<double>(static_cast<int>(SDK::RemoteConfig::HoursToShowPassiveIncomeModule));
}

void PassiveIncomeView::Show() {
    Engine::Log::Info("Show() - passive income view");
    RewardView::Show();
    SetInitTimestamp();
}

void PassiveIncomeView::ShowPassiveIncome(double /*reward*/, Engine::TimeSpan /*timeAway*/) {
    // The window's reward reads the earnings itself when its variant loads.
    Show();
}

ViewSettings PassiveIncomeView::GetCurrentSettings() {
    _showsCycle = ShowModule();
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
    return _cycle[static_cast<std::size_t>(((counter % count) + count) % count)];
}

void PassiveIncomeView::FetchData() {
    _cycle = CycleJson::Read(SDK::RemoteConfig::PassiveIncomeCycle.Name(),
                             SDK::RemoteConfig::PassiveIncomeCycle.Value(),
                             SDK::RemoteConfig::PassiveIncomeCycle.DefaultValue());
}

void PassiveIncomeView::OnExit() {
    if (_showsCycle) {
        Core::Modules::SaveModule::SaveGlobalValue<int>(kCounterKey, Counter() + 1);
    }
}

}  // namespace Interface::ConfigurableComponents::Views
