#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scheduler/Routine.h"
#include "game/offers/ViewSettings.h"
#include "game/offers/views/RewardView.h"

namespace Interface::ConfigurableComponents::Views {

// The rank-up view: a completed rank waits until no screen is open, then shows; closing it raises the
// rank and, at the listed ranks, opens the welcome bundle.
class RankUpView : public RewardView {
public:
    RankUpView();

    void Initialize() override;
    using RewardView::Show;
    // Waits for the other screens to close first.
    void Show() override;

    bool IsWaiting() const { return _isWaiting; }
    const std::vector<int>& BundlePopupRanks() const { return _bundleRanks; }

protected:
    ViewSettings GetCurrentSettings() override;
    void FetchData() override;
    void OnExit() override;

private:
    Engine::Routine WaitAndShow();

    std::vector<ViewSettings> _cycle;
    std::vector<int> _bundleRanks;
    bool _isWaiting = false;
    Engine::Subscription _rankComplete;
};

}  // namespace Interface::ConfigurableComponents::Views
