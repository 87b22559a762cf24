/*
 * Fills one tile of the shop purchase screen and carries out its purchase. SetData stores the key
 * and price, draws the tile and subscribes to language changes and button taps. A tap leads to
 * Buy, which spends the dollars, passes the key to the owning screen and switches the tile to its
 * bought look. OnRemove drops both subscriptions, whose callbacks hold this tile.
 */
#include "game/interface/screens/ShopTile.h"

#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/gameplay/city/Shop.h"
#include "game/gameplay/city/ShopKind.h"
#include "game/interface/screens/PurchaseShopScreen.h"

namespace Interface::Screens {

void ShopTile::SetData(const Gameplay::City::ShopKind& shop, double price) {
    _key = shop.i2Key;
    _price = price;
    if (Engine::SpriteRenderer* icon = shopIcon.Get(); icon != nullptr && !shop.looks.empty()) {
        icon->sprite = shop.looks.front().sprite;
    }
    SetName();
    _language = Core::Game::OnLanguageChange.Subscribe([this] { SetName(); });
    SetAvailability(Gameplay::City::Shop::IndexOf(_key) >= 0);
    if (Buttons::PurchaseButton* button = purchaseButton.Get()) {
        button->SetPurchasePrice(price);
        _tap = button->onTap.Subscribe([this] { Buy(); });
    }
}

void ShopTile::OnRemove() {
    _language.Reset();
    _tap.Reset();
}

void ShopTile::SetName() {
    if (Engine::TextRenderer* name = shopName.Get()) {
        name->text = Core::Game::Localization().GetTranslation(_key);
    }
}

void ShopTile::SetAvailability(bool isPurchased) {
    _purchased = isPurchased;
    if (Engine::SpriteRenderer* icon = shopIcon.Get()) {
        // A state without an entry in the map keeps the tint the icon already has; the background
        // below follows the same rule.
        if (const auto tint = iconMaterials.find(isPurchased); tint != iconMaterials.end()) {
            icon->color = tint->second;
        }
    }
    if (Engine::SpriteRenderer* background = backgroundRenderer.Get()) {
        if (const auto look = backgrounds.find(isPurchased); look != backgrounds.end()) {
            background->sprite = look->second;
        }
    }
    if (Buttons::PurchaseButton* button = purchaseButton.Get()) {
        button->GetNode().SetActive(!isPurchased);
    }
}

void ShopTile::Buy() {
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    PurchaseShopScreen* owner = screen.Get();
    // Spend stands last because it takes the money: a bought kind, a missing screen or no selected
    // slot stops the chain before anything is paid.
    if (_purchased || currency == nullptr || owner == nullptr || owner->SelectedSlot() == nullptr ||
        !currency->Dollars().Spend(_price)) {
        return;
    }
    owner->SetShop(_key);
    SetAvailability(true);
}

}  // namespace Interface::Screens
