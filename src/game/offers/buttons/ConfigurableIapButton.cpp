/*
 * Sells one store product in two halves: a tap starts the purchase, and the store's success
 * notice, received through the subscription made in Set, completes the offer. _purchaseStarted
 * joins the halves: OnTap raises it just before calling the store, and HandlePurchase lowers it
 * once a matching id comes back. The store is looked up again at each use, so its absence is
 * handled on the spot.
 */
#include "game/offers/buttons/ConfigurableIapButton.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/Type.h"
#include "game/offers/events/AdOfferVariant.h"

namespace Interface::ConfigurableComponents::Buttons {
namespace {

IInAppStore* Store() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    return module != nullptr ? module->services.store : nullptr;
}

}  // namespace

void ConfigurableIapButton::Set(OfferComponent& component, const Settings& settings) {
    ConfigurableButton::Set(component, settings);
    // Dropped before the early returns below, so a button set again without a name or a store does
    // not go on listening for its former product.
    _purchaseNotice.Reset();
    _purchaseStarted = false;
    if (const auto& details = component.ActiveVariant().details) {
        // Details that carry no iap clear the name, which leads to the error caption.
        _iapName = details->iap.value_or("");
    }
    if (_iapName.empty()) {
        Engine::Log::Error(
            "Missing IAP Name! Check configuration JSON and make sure that you are using correct component "
            "type");
        SetCaption("ERROR");
        return;
    }
    IInAppStore* store = Store();
    if (store == nullptr) {
        Engine::Log::Error("No in-app store to price \"" + _iapName + "\"");
        return;
    }
    SetCaption(store->GetLocalizePriceForPack(_iapName));
    _purchaseNotice =
        store->OnSuccessfulPurchase().Subscribe([this](const std::string& id) { HandlePurchase(id); });
}

void ConfigurableIapButton::OnTap() {
    if (!BeginTap()) {
        return;
    }
    const OfferComponent* component = Linked();
    const std::string type = component != nullptr ? component->ActiveVariant().type.value_or("") : "";
    // Only the diamond chest has a grant to hand the store; anything else would be paid for nothing.
    if (type != Type::DiamondsIap) {
        Engine::Log::Error("[Configurable Components] An in-app purchase button on a \"" + type +
                           "\" offer sells nothing; check the configuration JSON");
        return;
    }
    IInAppStore* store = Store();
    if (store == nullptr) {
        Engine::Log::Error("No in-app store to buy \"" + _iapName + "\"");
        return;
    }
    // Raised before the call, so a success reported from inside Purchase would still be accepted.
    _purchaseStarted = true;
    store->Purchase(_iapName);
}

void ConfigurableIapButton::HandlePurchase(const std::string& id) {
    if (!_purchaseStarted || _iapName.empty()) {
        return;
    }
    IInAppStore* store = Store();
    // With the prefix "p." and the name "chest", both "chest" and "p.chest" match; without a store
    // only the bare name does.
    if (id != _iapName && (store == nullptr || id != store->ProductPrefix() + _iapName)) {
        return;
    }
    // Lowered first, so a repeated notice for one purchase cannot complete the offer twice.
    _purchaseStarted = false;
    if (OfferComponent* component = Linked()) {
        component->SetProcessingMethod(Events::AdOfferVariant::Iap);
        component->HandleSuccess();
    }
}

void ConfigurableIapButton::OnRemove() {
    _purchaseNotice.Reset();
}

}  // namespace Interface::ConfigurableComponents::Buttons
