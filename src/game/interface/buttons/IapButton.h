#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/Button2D.h"

namespace Interface::Buttons {

// A button that buys one in-app product and reports when a purchase of it is granted. Every button on
// the same product reports one purchase, so owners check that they are shown before they grant.
class IapButton : public Button2D {
public:
    Engine::Ref<Engine::TextRenderer> price;
    Engine::Event<> OnPurchase;

    const std::string& Id() const { return _iapId; }
    // The product's short name; the price text becomes its localized price.
    void SetId(std::string id);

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
    Engine::Subscription _purchaseNotice;
};

}  // namespace Interface::Buttons
