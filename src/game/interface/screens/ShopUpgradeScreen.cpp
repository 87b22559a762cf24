/*
 * Shows a built shop's upgrades on top of the shared upgrade screen. ShowForShop sets the shop and
 * then shows the screen; MathParams and ScreenTitle both answer from that shop. LoadData lets the
 * base class load first, then draws the current, next and last looks and one row per product.
 * Shelf counts drive both the choice of look and the state of each row.
 */
#include "game/interface/screens/ShopUpgradeScreen.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/gameplay/city/Shop.h"

namespace Interface::Screens {
namespace {

void ShowLook(const Engine::Ref<Engine::SpriteRenderer>& target, const Gameplay::City::Shop& shop,
              int variant) {
    Engine::SpriteRenderer* look = target.Get();
    // An empty list has to leave here, since the clamp below would get an upper bound of -1. With
    // four variants, -1 becomes 0 and 7 becomes 3.
    if (look == nullptr || shop.variants.empty()) {
        return;
    }
    const auto at =
        static_cast<std::size_t>(std::clamp(variant, 0, static_cast<int>(shop.variants.size()) - 1));
    const Gameplay::City::ShopVariant& chosen = shop.variants[at];
    if (const Engine::SpriteRenderer* art = chosen.renderer.Get()) {
        look->sprite = art->sprite;
    }
    look->GetNode().SetLocalScale({chosen.spriteScale, chosen.spriteScale, 1.0f});
}

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* target = node.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace

// Looks count from 0 and shelves from 1, so the look after the press is nextShelves - 1, but at
// least one step past the current one and at most 3. Shelves 2 to 2 gives 2, 1 to 4 gives 3, and 4
// to 4 is capped from 4 to 3.
int ShopUpgradeScreen::NextLook(int shelves, int nextShelves) {
    return std::min(std::max(shelves, nextShelves - 1), 3);
}

void ShopUpgradeScreen::SetCurrentShop(Gameplay::City::Shop* shop) {
    // The old listeners go while _currentShop still names the old shop, because MathParams answers
    // from that field. Registering follows once the new shop is in place.
    ClearListeners();
    _currentShop = Engine::Ref<Gameplay::City::Shop>(shop);
    RegisterListeners();
}

void ShopUpgradeScreen::ShowForShop(Gameplay::City::Shop& shop) {
    SetCurrentShop(&shop);
    Show();
}

Core::Economy::ShopMath* ShopUpgradeScreen::MathParams() const {
    const Gameplay::City::Shop* shop = _currentShop.Get();
    return shop != nullptr ? shop->MathParams() : nullptr;
}

std::string ShopUpgradeScreen::ScreenTitle() const {
    const Gameplay::City::Shop* shop = _currentShop.Get();
    const Core::Economy::ShopMath* math = MathParams();
    if (shop == nullptr || math == nullptr) {
        return {};
    }
    std::string title = Core::Game::Localization().GetTranslation(shop->i2Key) + " - " +
                        Core::Game::Localization().GetTranslation("level_levelnumber") + " " +
                        std::to_string(math->Level());
    // Colons are dropped from the whole title, so a level caption translated as "Level:" reads
    // "Level 5" and not "Level: 5".
    title.erase(std::remove(title.begin(), title.end(), ':'), title.end());
    return title;
}

void ShopUpgradeScreen::LoadData() {
    UpgradeRewardScreen::LoadData();
    Gameplay::City::Shop* shop = _currentShop.Get();
    const Core::Economy::ShopMath* math = MathParams();
    if (!IsVisible() || shop == nullptr || math == nullptr) {
        return;
    }
    const int next = NextLevel();
    const int shelves = math->Shelves();
    ShowLook(currentShop, *shop, CurrentLook(shelves));
    ShowLook(nextShop, *shop, NextLook(shelves, math->GetShelves(next)));
    ShowLook(maxedShop, *shop, static_cast<int>(shop->variants.size()) - 1);
    const bool maxed = !math->RewardsHandler().HasAnyRewardsLeft();
    SetShown(maxedContainer, maxed);
    if (Engine::SpriteRenderer* preview = nextShop.Get()) {
        preview->GetNode().SetActive(!maxed);
    }
    // Views beyond the shop's last product are hidden, so one set of rows serves shops with fewer
    // products.
    for (std::size_t i = 0; i < productsViews.size(); ++i) {
        ProductView* view = productsViews[i].Get();
        if (view == nullptr) {
            continue;
        }
        const bool exists = i < shop->products.size();
        view->GetNode().SetActive(exists);
        if (!exists) {
            continue;
        }
        view->SetProduct(*shop, i, next);
        const int index = static_cast<int>(i);
        // One of the three parts is active for each row. With two shelves, rows 0 and 1 are
        // unlocked, row 2 shows its unlock level and later rows are locked.
        if (Engine::Node* part = view->UnlockedContainer()) {
            part->SetActive(index < shelves);
        }
        if (Engine::Node* part = view->UnlockLevelContainer()) {
            part->SetActive(index == shelves);
        }
        if (Engine::Node* part = view->LockedContainer()) {
            part->SetActive(index > shelves);
        }
        if (i < productsBars.size()) {
            if (ProductBar* bar = productsBars[i].Get()) {
                bar->SetData(shop->products[i].vegetable, shop->products[i].VegetablesPerSecond);
            }
        }
    }
}

}  // namespace Interface::Screens
