/*
 * Sells one store product: SetId fixes the product and shows its price, a tap starts the purchase,
 * and the store's notice reports success. That notice is matched by product id alone, so
 * OnPurchase also fires when the same product was bought elsewhere.
 */
#include "game/interface/buttons/IapButton.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface::Buttons {
namespace {

IInAppStore* Store() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    return module != nullptr ? module->services.store : nullptr;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void IapButton::OnCreate() {
    Button2D::OnCreate();
    ListenToPurchases();
}

void IapButton::OnStart() {
    Button2D::OnStart();
    ListenToPurchases();
}

// Called at creation and again at start, so a store that was not there the first time is still
// picked up. The active check prevents a second subscription, which would raise OnPurchase twice.
void IapButton::ListenToPurchases() {
    if (_purchaseNotice.Active()) {
        return;
    }
    if (IInAppStore* store = Store()) {
        _purchaseNotice =
            store->OnSuccessfulPurchase().Subscribe([this](const std::string& id) { HandlePurchase(id); });
    }
}

void IapButton::OnRemove() {
    _purchaseNotice.Reset();
}

void IapButton::SetId(std::string id, SDK::PurchaseGrant grant) {
    _iapId = std::move(id);
    _grant = std::move(grant);
    IInAppStore* store = Store();
    if (store == nullptr) {
        Engine::Log::Error("No in-app store to price \"" + _iapId + "\"");
        return;
    }
    if (Engine::TextRenderer* text = price.Get()) {
        text->text = store->GetLocalizePriceForPack(_iapId);
    }
}

void IapButton::OnTap() {
    Button2D::OnTap();
    IInAppStore* store = Store();
    if (store == nullptr) {
        Engine::Log::Error("No in-app store to buy \"" + _iapId + "\"");
        return;
    }
    store->Purchase(_iapId, _grant);
}

void IapButton::HandlePurchase(const std::string& id) {
    // A button without a product would otherwise answer to the bare prefix.
    if (IsBlank(id) || IsBlank(_iapId)) {
        return;
    }
    IInAppStore* store = Store();
    // The store may report an id with or without its prefix: with prefix "shop." and product
    // "gems", both "gems" and "shop.gems" match.
    if (id == _iapId || (store != nullptr && id == store->ProductPrefix() + _iapId)) {
        OnPurchase.Raise();
    }
}

}  // namespace Interface::Buttons
