#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/Button2D.h"
#include "game/services/purchases/PurchaseGrant.h"

namespace Interface::Buttons {

// A button that buys one in-app product with what its owner sells, and reports when a purchase of it has
// been granted. The purchase manager grants; every button on the product reports the notice, and an owner
// on screen may play its claim animation on it.
class IapButton : public Button2D {
public:
    Engine::Ref<Engine::TextRenderer> price;
    Engine::Event<> OnPurchase;

    const std::string& Id() const { return _iapId; }
    const SDK::PurchaseGrant& Grant() const { return _grant; }
    // The product's short name and what one purchase of it gives; the price text becomes its localized
    // price.
    void SetId(std::string id, SDK::PurchaseGrant grant);

    void OnTap() override;
    // A notice with the product's full identifier or its short name raises OnPurchase; others, and
    // blank ones, are ignored.
    void HandlePurchase(const std::string& id);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    // From creation on; a button built before the scene handed the store over listens from its start.
    void ListenToPurchases();

    std::string _iapId;
    SDK::PurchaseGrant _grant;
    Engine::Subscription _purchaseNotice;
};

}  // namespace Interface::Buttons
