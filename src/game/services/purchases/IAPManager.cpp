/*
 * The manager carries a purchase from the buy button to the store and back. Purchase saves the
 * grant and asks the store; a completion goes to Grant, directly or through the _waiting queue
 * until the game is ready, and is paid, recorded, saved and confirmed in that order; a failure
 * drops the saved grant. Callers and analytics use short product names, while the store and the
 * ledger use full identifiers, so each method converts at its edge.
 */
#include "game/services/purchases/IAPManager.h"

#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/screens/ErrorScreen.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventsManager.h"
#include "game/services/analytics/SocialEventsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "game/services/shell/Localization.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;

// Lets currency codes be compared without regard to case.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Only ASCII letters change: bytes of multi-byte characters must stay as they are.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

// The check matters for a duplicate: its destruction must not clear the pointer to the first
// instance.
IAPManager::~IAPManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Each name in kProducts has an entry here, and the spelling must match exactly, "big_ches"
// included. A product added there but not here is still sold, but its last transaction price is
// recorded as 0.
const std::map<std::string, double>& IAPManager::IapPrices() {
    static const std::map<std::string, double> prices = {
        {"base_chest", 1.99},         {"medium_chest", 5.99},     {"big_ches", 9.99},
        {"huge_chest", 15.99},        {"welcome_offer", 1.99},    {"special_offer1", 2.99},
        {"special_offer2", 4.99},     {"tiny_bonus_offer", 0.99}, {"base_bonus_offer", 1.99},
        {"medium_bonus_offer", 4.99}, {"big_bonus_offer", 9.99},  {"large_chest", 19.99},
        {"extra_large_chest", 49.99}, {"giant_chest", 99.99},     {"welcome_offer_02", 4.99},
        {"welcome_offer_03", 9.99}};
    return prices;
}

// Since iapPrefix ends in a dot, this undoes the prefixing: iapPrefix + "base_chest" gives
// "base_chest". It holds only while short names contain no dot themselves.
std::string IAPManager::ShortName(const std::string& productId) {
    const auto dot = productId.rfind('.');
    return dot == std::string::npos ? productId : productId.substr(dot + 1);
}

// With no date saved this answers the current time, so the result alone does not show whether a
// purchase was ever made.
Engine::DateTime IAPManager::LastTransactionDate() {
    return SaveModule::LoadGlobalValue<Engine::DateTime>(kLastTransactionDateKey, Engine::DateTime::Now());
}

void IAPManager::SetLastTransactionDate(Engine::DateTime date) {
    SaveModule::SaveGlobalValue<Engine::DateTime>(kLastTransactionDateKey, date);
}

double IAPManager::LastTransactionPrice() {
    return SaveModule::LoadGlobalValue<double>(kLastTransactionPriceKey, 0.0);
}

void IAPManager::SetLastTransactionPrice(double price) {
    SaveModule::SaveGlobalValue<double>(kLastTransactionPriceKey, price);
}

// A duplicate leaves before it subscribes, so no purchase is handled twice. Without a store the
// instance stays registered, but _isInited remains false and Purchase only shows the billing
// notice.
void IAPManager::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    _instance = this;
    GetScene().KeepAcrossLoads(GetNode());
    if (_store == nullptr) {
        Engine::Log::Warning("IAPManager: no store service; purchases are not available");
        return;
    }
    _initialized = _store->OnInitialized.Subscribe([this](bool initialized) { OnInitialized(initialized); });
    _completed = _store->OnPurchaseCompleted.Subscribe(
        [this](const Platform::StorePurchase& purchase) { OnPurchaseCompleted(purchase); });
    _failed = _store->OnPurchaseFailed.Subscribe(
        [this](const Platform::StoreFailure& failure) { OnPurchaseFailed(failure); });
    _gameReady = RemoteConfig::OnGameReady.Subscribe([this] { GrantWaiting(); });
    m_IsAndroidStoreSelected = _store->IsAllowedStore();
    std::vector<std::string> ids;
    ids.reserve(kProducts.size());
    for (const char* product : kProducts) {
        ids.push_back(std::string(iapPrefix) + product);
    }
    // Comes after the subscriptions, because the store may deliver unconfirmed purchases while it
    // initialises and they would otherwise find no listener.
    _store->Initialize(ids);
}

// The handlers capture this, so they are released before the component goes away.
void IAPManager::OnRemove() {
    _initialized.Reset();
    _completed.Reset();
    _failed.Reset();
    _gameReady.Reset();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void IAPManager::OnInitialized(bool initialized) {
    // A failed initialisation leaves the store closed for this run.
    if (initialized) {
        _isInited = true;
    } else {
        Engine::Log::Warning("IAPManager: the store failed to initialise");
    }
}

// The checks run from store state to product, running payment, connection and platform. Every
// refusal returns before the payment flag is set or a grant is saved, so there is nothing to undo.
void IAPManager::Purchase(const std::string& productId, const PurchaseGrant& grant) {
    if (!_isInited || _store == nullptr) {
        if (auto* toast = Interface::Screens::ErrorScreen::Find(_toastReported)) {
            toast->ShowBillingSystemInfo();
        }
        return;
    }
    const std::string fullId = iapPrefix + productId;
    if (!_store->HasProduct(fullId)) {
        ShowSomethingWrong();
        return;
    }
    // A second tap during a payment is dropped silently, and the connection is not even checked
    // then.
    if (itsPaymentTime || !InternetConnectionChecker::CheckInternetConnection(true)) {
        return;
    }
    if (!m_IsAndroidStoreSelected) {
        EventsManager::NotAllowedIAP(productId, "not_gp_platform");
        ShowSomethingWrong();
        return;
    }
    // Set before the store is called: if the store answered within the call, setting it afterwards
    // would leave the flag on with no payment running.
    itsPaymentTime = true;
    // Stays off until RestoreAutoLogEvents runs, which both exits of Grant and the failure handler
    // do.
    DisableAutoLogEvents();
    EventsManager::SendSocialInitiatedCheckout("iap", productId, _store->CurrencyCode(fullId),
                                               _store->LocalizedPrice(fullId));
    // On storage before the store hears of it: whatever happens to the app from here, the purchase is
    // granted as the player saw it.
    _ledger.SavePending(fullId, grant);
    _store->Purchase(fullId);
}

std::string IAPManager::GetLocalizePriceForPack(const std::string& packName) const {
    const std::string fullId = iapPrefix + packName;
    if (_isInited && _store != nullptr && _store->HasProduct(fullId)) {
        std::string text = _store->LocalizedPriceText(fullId);
        // Adds the yen sign only where the store's text lacks it: "120" becomes "¥120", and "¥120"
        // stays as it is.
        if (Lower(_store->CurrencyCode(fullId)) == "jpy" && text.find("¥") == std::string::npos) {
            text = "¥" + text;
        }
        return text;
    }
    // Without a store price the button shows the translated word for buying instead of an empty
    // label.
    return Upper(Localization::GetTranslation("buy"));
}

void IAPManager::RestorePurchases() {
    if (!InternetConnectionChecker::CheckInternetConnection(true)) {
        return;
    }
    if (_store == nullptr || !m_IsAndroidStoreSelected) {
        return;
    }
    itsRestoreTime = true;
    // The answer can arrive after this component is gone, so the callback holds a reference it can
    // test rather than this.
    Engine::Ref<IAPManager> self(this);
    // Restored transactions grant nothing: consumables come back only as unconfirmed deliveries.
    _store->Restore([self](bool success) {
        IAPManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        manager->itsRestoreTime = false;
        if (auto* toast = Interface::Screens::ErrorScreen::Find(manager->_toastReported)) {
            if (success) {
                toast->ShowPurchasesRestoredInfo();
            } else {
                toast->ShowSomethingWrongInfo();
            }
        }
    });
}

void IAPManager::OnPurchaseCompleted(const Platform::StorePurchase& purchase) {
    // Cleared before the readiness test, so a delivery that has to wait does not block further
    // purchases.
    itsPaymentTime = false;
    // The deliveries at the store's initialisation come before the game can take them.
    if (!RemoteConfig::IsGameReady()) {
        _waiting.push_back(purchase);
        return;
    }
    Grant(purchase);
}

void IAPManager::GrantWaiting() {
    while (!_waiting.empty()) {
        // Copied and removed before Grant runs, since its listeners could lead back here and must
        // not find the same delivery again.
        const Platform::StorePurchase purchase = _waiting.front();
        _waiting.pop_front();
        Grant(purchase);
    }
}

// The order of steps protects against paying twice. If the app stops after the sync but before the
// confirm, the store delivers the transaction again, the ledger recognises it and only the confirm
// is sent.
void IAPManager::Grant(const Platform::StorePurchase& purchase) {
    if (_ledger.IsGranted(purchase.transactionId)) {
        // Granted before the store heard the confirm, or a duplicate: only the confirm is owed.
        Engine::Log::Info("IAPManager: transaction " + purchase.transactionId + " was granted already");
        _store->Confirm(purchase.transactionId);
        RestoreAutoLogEvents();
        return;
    }
    const std::string& fullId = purchase.productId;
    const std::string shortName = ShortName(fullId);
    // GrantFor has to be read before MarkGranted, which erases the pending record it prefers.
    const GrantPayout payout = _payer.Pay(_ledger.GrantFor(fullId));
    AnalyticsManager::SetPurchasesCount(AnalyticsManager::PurchasesCount() + 1);
    SetLastTransactionDate(Engine::DateTime::Now());
    // The table price by short name is kept here, while the events below report the store's
    // localized price and currency.
    SetLastTransactionPrice(PriceOf(shortName));
    _ledger.MarkGranted(fullId, purchase.transactionId);
    // One sync holds the grant, the count and the ledger together; only then may the store forget it.
    if (!SaveModule::SyncMemoryFile()) {
        Engine::Log::Error("IAPManager: the grant of " + purchase.transactionId +
                           " could not be saved; the store is not told");
    } else {
        _store->Confirm(purchase.transactionId);
    }

    const std::string currency = CurrencyOf(fullId);
    const double price = _store->LocalizedPrice(fullId);
    EventsManager::SendAttributionRevenue(currency, static_cast<float>(price), shortName);
    EventsManager::PurchaseIap(shortName);
    EventsManager::SendSocialPurchased("iap", shortName, currency, price);
    AnalyticsManager::forceUpdateProperties = true;
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().After(
            kRemoteRefreshAfterPurchase, [] { Core::Game::RefreshRemoteConfig(); }, {}, Life());
    }
    // A listener that animates the reward itself calls ClaimPresentation, which sets this flag. It
    // is cleared first so an earlier claim does not count, and the claim must come during Raise:
    // right after it, an unclaimed payout is put on the counters at once.
    _presented = false;
    _onSuccessfulPurchase.Raise(fullId);
    if (!_presented) {
        GrantPayer::ShowAtOnce(payout);
    }
    _presented = false;
    RestoreAutoLogEvents();
}

// The saved grant is dropped because this attempt will not be paid. Should the store still
// complete a purchase of the product later, GrantFor falls back to the default content.
void IAPManager::OnPurchaseFailed(const Platform::StoreFailure& failure) {
    itsPaymentTime = false;
    _ledger.DropPending(failure.productId);
    const std::string shortName = ShortName(failure.productId);
    EventsManager::SendSocialPurchaseCancelled(
        "iap", shortName, CurrencyOf(failure.productId),
        _store != nullptr ? _store->LocalizedPrice(failure.productId) : 0.0);
    ShowSomethingWrong();
    if (_store != nullptr) {
        Engine::Log::Info("Store specific error code: " + _store->LastErrorCode());
        const std::string message = _store->LastErrorMessage();
        if (!message.empty()) {
            Engine::Log::Info("Purchase failure description message: " + message);
        }
    }
    RestoreAutoLogEvents();
}

// Tests the same two conditions as RestoreAutoLogEvents, so where they do not hold neither call
// touches the flag.
void IAPManager::DisableAutoLogEvents() const {
    if (RemoteConfig::FBDisableAutoLogEvents && AnalyticsManager::AnalyticsConsent()) {
        SocialEventsManager::SetAutoLogEventsFlag(false);
    }
}

void IAPManager::RestoreAutoLogEvents() const {
    if (RemoteConfig::FBDisableAutoLogEvents && AnalyticsManager::AnalyticsConsent()) {
        SocialEventsManager::SetAutoLogEventsFlag(true);
    }
}

void IAPManager::ShowSomethingWrong() {
    if (auto* toast = Interface::Screens::ErrorScreen::Find(_toastReported)) {
        toast->ShowSomethingWrongInfo();
    }
}

std::string IAPManager::CurrencyOf(const std::string& productId) const {
    return _store != nullptr ? _store->CurrencyCode(productId) : std::string();
}

// Zero stands for an unknown product and is logged, so a missing table entry does not stop the
// grant.
double IAPManager::PriceOf(const std::string& shortName) {
    const auto& prices = IapPrices();
    const auto it = prices.find(shortName);
    if (it == prices.end()) {
        Engine::Log::Warning("IAPManager: no price for \"" + shortName + "\"");
        return 0.0;
    }
    return it->second;
}

}  // namespace SDK
