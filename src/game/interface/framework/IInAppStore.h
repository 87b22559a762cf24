#pragma once

#include <string>

#include "engine/events/Event.h"
#include "game/services/purchases/PurchaseGrant.h"

namespace Interface {

// The in-app purchase service as the buying buttons use it: products by short name, notices by full id.
// The seller says what it sells when the purchase starts; the service alone grants it.
class IInAppStore {
public:
    virtual ~IInAppStore() = default;
    virtual void Purchase(const std::string& product, const SDK::PurchaseGrant& grant) = 0;
    virtual std::string GetLocalizePriceForPack(const std::string& product) const = 0;
    // The part of a full product identifier before the short name.
    virtual std::string ProductPrefix() const = 0;
    // Raised with the full product identifier of every granted purchase, after the grant.
    virtual Engine::Event<const std::string&>& OnSuccessfulPurchase() = 0;
    // Called during the notice by a seller on screen that flies the purchase to the counters; without
    // one, the counters show the new amounts at once.
    virtual void ClaimPresentation() = 0;
};

}  // namespace Interface
