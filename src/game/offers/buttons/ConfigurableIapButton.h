#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "game/offers/buttons/ConfigurableButton.h"

namespace Interface::ConfigurableComponents::Buttons {

// An offer button that sells the offer's diamond chest as an in-app product, and takes the offer when
// the purchase it started completes.
class ConfigurableIapButton : public ConfigurableButton {
public:
    void Set(OfferComponent& component, const Settings& settings) override;
    void OnTap() override;
    // Completes the offer only for the exact product and only once this button started a purchase: the
    // shop, opened over the offer, may sell the same product.
    void HandlePurchase(const std::string& id);

    const std::string& IapName() const { return _iapName; }
    // The name a variant without details keeps.
    void SetIapName(std::string name) { _iapName = std::move(name); }
    bool IsListening() const { return _purchaseNotice.Active(); }

protected:
    void OnRemove() override;

private:
    std::string _iapName;
    bool _purchaseStarted = false;
    Engine::Subscription _purchaseNotice;
};

}  // namespace Interface::ConfigurableComponents::Buttons
