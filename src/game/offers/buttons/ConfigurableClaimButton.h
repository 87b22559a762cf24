#pragma once

#include "game/offers/buttons/ConfigurableButton.h"

namespace Interface::ConfigurableComponents::Buttons {

// An offer button that takes its offer for free.
class ConfigurableClaimButton : public ConfigurableButton {
public:
    void Set(OfferComponent& component, const Settings& settings) override;
    void OnTap() override;
};

}  // namespace Interface::ConfigurableComponents::Buttons
