#pragma once

#include "game/offers/buttons/ConfigurableButton.h"

namespace Interface::ConfigurableComponents::Buttons {

// An offer button that declines its offer.
class ConfigurableCancelButton : public ConfigurableButton {
public:
    void Set(OfferComponent& component, const Settings& settings) override;
    void OnTap() override;
};

}  // namespace Interface::ConfigurableComponents::Buttons
