#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "platform/services/StoreFailure.h"
#include "platform/services/StorePurchase.h"

namespace Platform {

// The platform store's consumable products. It answers its initialisation once (initialised or failed)
// and tells purchases through its notices, always on the main thread and at a later frame than the call
// that caused them. As a phone store does, it delivers every paid purchase the game has not confirmed
// again after each initialisation, until it is confirmed, and refuses a new purchase of a product that
// still has one unconfirmed.
class IInAppStoreService {
public:
    virtual ~IInAppStoreService() = default;

    // Registers the consumable catalogue by full product identifier and starts the store.
    virtual void Initialize(const std::vector<std::string>& consumableIds) = 0;
    // Whether the store lists the product; the price reads are empty or 0 for one it does not.
    virtual bool HasProduct(const std::string& productId) const = 0;
    // ISO 4217, as the store writes it ("usd", "JPY").
    virtual std::string CurrencyCode(const std::string& productId) const = 0;
    virtual std::string LocalizedPriceText(const std::string& productId) const = 0;
    virtual double LocalizedPrice(const std::string& productId) const = 0;
    // Whether the game runs on the store it is allowed to sell through.
    virtual bool IsAllowedStore() const = 0;

    virtual void Purchase(const std::string& productId) = 0;
    // The game has granted the purchase: the store may forget it.
    virtual void Confirm(const std::string& transactionId) = 0;
    // Restored transactions are only reported through the answer (true on success).
    virtual void Restore(std::function<void(bool)> answer) = 0;

    virtual std::string LastErrorCode() const = 0;
    // Empty when the store gave none.
    virtual std::string LastErrorMessage() const = 0;

    // True once initialised, false when the initialisation failed; raised once per initialisation.
    Engine::Event<bool> OnInitialized;
    Engine::Event<const StorePurchase&> OnPurchaseCompleted;
    Engine::Event<const StoreFailure&> OnPurchaseFailed;
};

}  // namespace Platform
