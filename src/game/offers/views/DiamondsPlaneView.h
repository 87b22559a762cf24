#pragma once

#include <string>

#include "game/offers/ViewSettings.h"
#include "game/offers/views/RewardView.h"

namespace Interface::ConfigurableComponents::Views {

// The diamonds-plane pop-up: one window variant, no module. Nothing in the game opens it.
class DiamondsPlaneView : public RewardView {
public:
    DiamondsPlaneView();

protected:
    ViewSettings GetCurrentSettings() override { return {_variant, std::nullopt}; }
    void FetchData() override;
    void OnExit() override {}

private:
    std::string _variant = "diamonds";
};

}  // namespace Interface::ConfigurableComponents::Views
