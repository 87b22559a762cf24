#pragma once

#include <optional>
#include <vector>

#include "game/interface/framework/ICityPassiveIncomeView.h"
#include "game/interface/framework/IPassiveIncomeView.h"
#include "game/offers/ViewSettings.h"
#include "game/offers/views/RewardView.h"

namespace Interface::ConfigurableComponents::Views {

// The offline-earnings view, for the farm's coins and the city's dollars: the plain window after a short
// absence, the next entry of its cycle after a long one; the window's reward pays the earnings it was
// opened with.
class PassiveIncomeView : public RewardView, public IPassiveIncomeView, public ICityPassiveIncomeView {
public:
    static constexpr const char* kCounterKey = "passive_income_counter";
    static constexpr const char* kPlainWindow = "coins_multiplicable_passive_income";

    PassiveIncomeView();

    static int Counter();
    // Away at least "hours_to_show_passive_income_module" hours.
    static bool ShowModule();
    static bool IsLongAbsence(Engine::TimeSpan timeAway);

    using RewardView::Show;
    void Show() override;
    void ShowPassiveIncome(double reward, Engine::TimeSpan timeAway) override;
    void ShowCityPassiveIncome(double reward, Engine::TimeSpan timeAway) override;
    std::optional<OfflineEarnings> HeldEarnings() const override { return _held; }

    const std::vector<ViewSettings>& Cycle() const { return _cycle; }

protected:
    ViewSettings GetCurrentSettings() override;
    void FetchData() override;
    void OnExit() override;

private:
    void ShowEarnings(const OfflineEarnings& earnings);

    std::vector<ViewSettings> _cycle;
    // Handed to the showing that starts next; a Show that interrupts a closing one ends the old showing
    // (which lets go of what it held) before it takes these.
    std::optional<OfflineEarnings> _next;
    std::optional<OfflineEarnings> _held;
    // Decided when the view shows: paying the earnings moves the leave date, so the time away is gone by
    // the exit.
    bool _showsCycle = false;
};

}  // namespace Interface::ConfigurableComponents::Views
