#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/time/DateTime.h"
#include "game/interface/framework/IInAppStore.h"
#include "game/services/purchases/GrantLedger.h"
#include "game/services/purchases/GrantPayer.h"
#include "platform/services/IInAppStoreService.h"

namespace SDK {

// Sells the game's in-app products through the platform store: starts purchases for the buy buttons,
// grants each completed purchase exactly once through its ledger, confirms it to the store only after the
// grant is saved, reports purchases to analytics and keeps the last transaction's date and price. It is
// the scene's in-app store; the first instance serves the whole run and a later one removes its node.
class IAPManager : public Engine::Component, public Interface::IInAppStore {
public:
    static constexpr const char* iapPrefix = "com.tarvengames.quillo.farm.harvest.simulator.iap.";
    // In the order they are registered ("big_ches" is the store's own spelling).
    static constexpr std::array<const char*, 16> kProducts = {
        "base_chest",        "medium_chest",       "big_ches",         "huge_chest",
        "welcome_offer",     "special_offer1",     "special_offer2",   "tiny_bonus_offer",
        "base_bonus_offer",  "medium_bonus_offer", "big_bonus_offer",  "large_chest",
        "extra_large_chest", "giant_chest",        "welcome_offer_02", "welcome_offer_03"};
    static constexpr const char* kLastTransactionDateKey = "last_transaction_date";
    static constexpr const char* kLastTransactionPriceKey = "last_transaction_price";
    static constexpr double kRemoteRefreshAfterPurchase = 10.0;

    IAPManager(Platform::IInAppStoreService* store, std::map<std::string, PurchaseGrant> defaultGrants)
        : _store(store), _ledger(std::move(defaultGrants)) {}
    ~IAPManager() override;

    static IAPManager* Instance() { return _instance; }
    // The US-dollar price table by exact short name.
    static const std::map<std::string, double>& IapPrices();
    // The text after the last "." of a full identifier (all of it when there is none).
    static std::string ShortName(const std::string& productId);

    static Engine::DateTime LastTransactionDate();
    static void SetLastTransactionDate(Engine::DateTime date);
    static double LastTransactionPrice();
    static void SetLastTransactionPrice(double price);

    bool IsInited() const { return _isInited; }
    // Purchases start only on the store the game may sell through, as the store answers it.
    bool m_IsAndroidStoreSelected = true;
    // From the purchase request until the store reports completion or failure.
    bool itsPaymentTime = false;
    bool itsRestoreTime = false;

    // IInAppStore: productId is the short name.
    void Purchase(const std::string& productId, const PurchaseGrant& grant) override;
    std::string GetLocalizePriceForPack(const std::string& packName) const override;
    std::string ProductPrefix() const override { return iapPrefix; }
    Engine::Event<const std::string&>& OnSuccessfulPurchase() override { return _onSuccessfulPurchase; }
    void ClaimPresentation() override { _presented = true; }

    void RestorePurchases();
    GrantLedger& Ledger() { return _ledger; }
    // Completions that wait for the game to be ready.
    std::size_t WaitingDeliveries() const { return _waiting.size(); }

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    static inline IAPManager* _instance = nullptr;

    void OnInitialized(bool initialized);
    void OnPurchaseCompleted(const Platform::StorePurchase& purchase);
    void OnPurchaseFailed(const Platform::StoreFailure& failure);
    void GrantWaiting();
    void Grant(const Platform::StorePurchase& purchase);
    void DisableAutoLogEvents() const;
    void RestoreAutoLogEvents() const;
    void ShowSomethingWrong();
    std::string CurrencyOf(const std::string& productId) const;
    static double PriceOf(const std::string& shortName);

    Platform::IInAppStoreService* _store;
    GrantLedger _ledger;
    GrantPayer _payer;
    bool _isInited = false;
    bool _presented = false;
    bool _toastReported = false;
    std::deque<Platform::StorePurchase> _waiting;
    Engine::Event<const std::string&> _onSuccessfulPurchase;
    Engine::Subscription _initialized;
    Engine::Subscription _completed;
    Engine::Subscription _failed;
    Engine::Subscription _gameReady;
};

}  // namespace SDK
