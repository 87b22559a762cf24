#pragma once

#include <string>

#include "game/offers/buttons/ConfigurableButton.h"

namespace Interface::ConfigurableComponents::Buttons {

// An offer button that takes its offer after a rewarded video; a video that fails declines it.
class ConfigurableRewardedButton : public ConfigurableButton {
public:
    void Set(OfferComponent& component, const Settings& settings) override;
    // Taps while a video is being requested or watched are ignored: the second request would only be
    // refused, and the refusal would decline the offer.
    void OnTap() override;
    void HandleAdResponse(bool success);

    const std::string& Placement() const { return _placement; }

private:
    std::string _placement;
};

}  // namespace Interface::ConfigurableComponents::Buttons
