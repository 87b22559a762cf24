#pragma once

#include "game/offers/buttons/ConfigurableRewardedButton.h"

namespace Interface::ConfigurableComponents::Buttons {

// The rewarded button of a multipliable offer: its caption names the multiplier the video earns.
class ConfigurableRewardedMultiplierButton : public ConfigurableRewardedButton {
public:
    void Set(OfferComponent& component, const Settings& settings) override;
};

}  // namespace Interface::ConfigurableComponents::Buttons
