#pragma once

#include <string>

#include "engine/events/Event.h"

namespace Interface {

// The in-app purchase service as the buying buttons use it: products by short name, notices by full id.
class IInAppStore {
public:
    virtual ~IInAppStore() = default;
    virtual void Purchase(const std::string& product) = 0;
    virtual std::string GetLocalizePriceForPack(const std::string& product) const = 0;
    // The part of a full product identifier before the short name.
    virtual std::string ProductPrefix() const = 0;
    // Raised with the full product identifier of every granted purchase.
    virtual Engine::Event<const std::string&>& OnSuccessfulPurchase() = 0;
};

}  // namespace Interface
