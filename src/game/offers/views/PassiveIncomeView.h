#pragma once

#include <vector>

#include "game/interface/framework/IPassiveIncomeView.h"
#include "game/offers/ViewSettings.h"
#include "game/offers/views/RewardView.h"

namespace Interface::ConfigurableComponents::Views {

// The offline-earnings view: the plain window after a short absence, the next entry of its cycle after a
// long one; the window's reward pays the earnings.
class PassiveIncomeView : public RewardView, public IPassiveIncomeView {
public:
    static constexpr const char* kCounterKey = "passive_income_counter";
    static constexpr const char* kPlainWindow = "coins_multiplicable_passive_income";

    PassiveIncomeView();

    static int Counter();
    // Away at least "hours_to_show_passive_income_module" hours.
    static bool ShowModule();

    using RewardView::Show;
    void Show() override;
    void ShowPassiveIncome(double reward, Engine::TimeSpan timeAway) override;

    const std::vector<ViewSettings>& Cycle() const { return _cycle; }

protected:
    ViewSettings GetCurrentSettings() override;
    void FetchData() override;
    void OnExit() override;

private:
    std::vector<ViewSettings> _cycle;
    // Decided when the view shows: paying the earnings moves the leave date, so the time away is gone by
    // the exit.
    bool _showsCycle = false;
};

}  // namespace Interface::ConfigurableComponents::Views
