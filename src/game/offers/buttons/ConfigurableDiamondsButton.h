#pragma once

#include <string>

#include "game/offers/buttons/ConfigurableButton.h"

namespace Interface::ConfigurableComponents::Buttons {

// An offer button that buys its offer with diamonds.
class ConfigurableDiamondsButton : public ConfigurableButton {
public:
    void Set(OfferComponent& component, const Settings& settings) override;
    // A spend that fails leaves the component open: the player may still take another button.
    void OnTap() override;

    double Price() const { return _price; }

private:
    double _price = 0.0;
    std::string _eventsName;
};

}  // namespace Interface::ConfigurableComponents::Buttons
