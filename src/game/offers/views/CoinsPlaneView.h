#pragma once

#include <vector>

#include "game/offers/ViewSettings.h"
#include "game/offers/views/RewardView.h"

namespace Interface::ConfigurableComponents::Views {

// The coins-plane pop-up: the next entry of its cycle each showing. Nothing in the game opens it.
class CoinsPlaneView : public RewardView {
public:
    static constexpr const char* kCounterKey = "coins_plane_counter";

    CoinsPlaneView();
    static int Counter();

protected:
    ViewSettings GetCurrentSettings() override;
    void FetchData() override;
    void OnExit() override;

private:
    std::vector<ViewSettings> _cycle;
};

}  // namespace Interface::ConfigurableComponents::Views
