#pragma once

#include <map>

#include "game/offers/ViewSettings.h"
#include "game/offers/views/RewardView.h"

namespace Interface::ConfigurableComponents::Views {

// The flying-plane offer: the window the last income threshold reached names, from the coin and the
// diamond tables together.
class PassiveOfferView : public RewardView {
public:
    PassiveOfferView();

    using RewardView::Show;
    void Show() override;

    // Both tables by threshold; a threshold in both keeps the coin table's entry.
    const std::map<double, ViewSettings>& Offers() const { return _offers; }
    // The entry of the highest threshold at or below lastReward, else the window's default variant.
    ViewSettings SettingsFor(double lastReward) const;

protected:
    ViewSettings GetCurrentSettings() override;
    void FetchData() override;
    void OnExit() override;

private:
    std::map<double, ViewSettings> _offers;
};

}  // namespace Interface::ConfigurableComponents::Views
