/*
 * Shows one product of a shop and keeps its raw-material bar moving. SetProduct stores the shop
 * and the product's index and fills the texts and icons that change with the level.
 * RefreshProgress then redraws the live part, both at once and on a timer started in OnCreate.
 * Both find the product through Assigned, so a shop or index that no longer fits ends the update
 * early.
 */
#include "game/interface/screens/ProductView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "game/core/Game.h"
#include "game/core/economy/ShopMath.h"
#include "game/gameplay/city/Product.h"
#include "game/gameplay/city/Shop.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/utils/DoubleExtensions.h"

namespace Interface::Screens {

float ProductView::BarTarget(float materials, float need) {
    // A need of 0 or less has no fraction to show: the bar stays empty rather than going to NaN.
    if (!(need > 0.0f) || !std::isfinite(materials)) {
        return kBarEmptyX;
    }
    // Stock of 30 for a need of 120 gives 0.25, so the bar sits at -9 + 9 * 0.25 = -6.75. Stock
    // beyond the need stays at 0, the full position.
    const float fraction = std::clamp(materials / need, 0.0f, 1.0f);
    return kBarEmptyX + (0.0f - kBarEmptyX) * fraction;
}

void ProductView::OnCreate() {
    if (Engine::App* app = Engine::App::Of(*this)) {
        // The timer keeps running while the screen is hidden, but its ticks do nothing then; with
        // no screen set, only SetProduct or a direct call refreshes the bar.
        _refresh = app->GetScheduler().Every(
            kRefreshSeconds,
            [this] {
                const InterfaceScreen* owner = screen.Get();
                if (owner != nullptr && owner->IsVisible()) {
                    RefreshProgress();
                }
            },
            {}, Life());
    }
}

void ProductView::OnRemove() {
    _refresh.Stop();
    _bar.Stop();
}

const Gameplay::City::Product* ProductView::Assigned() const {
    const Gameplay::City::Shop* shop = _assignedShop.Get();
    // The product is kept as an index and looked up on each use, so a products list that has
    // become shorter gives null instead of a dangling pointer.
    if (shop == nullptr || _assignedProduct >= shop->products.size()) {
        return nullptr;
    }
    return &shop->products[_assignedProduct];
}

void ProductView::SetProduct(Gameplay::City::Shop& shop, std::size_t product, int nextLevel) {
    // Stored before anything is read, because Assigned and RefreshProgress work from these two
    // fields.
    _assignedShop = &shop;
    _assignedProduct = product;
    const Gameplay::City::Product* assigned = Assigned();
    const Core::Economy::ShopMath* math = shop.MathParams();
    if (assigned == nullptr) {
        return;
    }
    if (math != nullptr) {
        if (StatisticsView* row = income.Get()) {
            row->SetCoins(math->Income(), math->GetIncome(nextLevel), true);
        }
        if (StatisticsView* row = materials.Get()) {
            // The first value is today's need and the second is worked out for nextLevel alone,
            // without changing the shop.
            row->SetNumber(math->RawMaterials(), Core::Economy::ShopMath::CalculateRawMaterials(nextLevel));
        }
        if (Engine::TextRenderer* text = unlockLevel.Get()) {
            text->text = Core::Game::Localization().GetTranslation("unlock_product_level",
                                                                   math->RewardsHandler().NextRewardLevel());
        }
    }
    for (const auto& icon : productIcons) {
        if (Engine::SpriteRenderer* renderer = icon.Get()) {
            renderer->sprite = assigned->sprite;
        }
    }
    if (Engine::SpriteRenderer* icon = lockedIcon.Get()) {
        icon->sprite = shop.lockedProductIcon;
    }
    RefreshProgress();
}

void ProductView::RefreshProgress() {
    const Gameplay::City::Product* product = Assigned();
    const Gameplay::City::Shop* shop = _assignedShop.Get();
    const Core::Economy::ShopMath* math = shop != nullptr ? shop->MathParams() : nullptr;
    if (product == nullptr || math == nullptr) {
        return;
    }
    if (Engine::Node* empty = noMaterialsBar.Get()) {
        // The negated test also shows the empty bar when the rate is NaN.
        empty->SetActive(!(product->VegetablesPerSecond > 0.0f));
    }
    const float need = math->RawMaterials();
    if (Engine::TextRenderer* text = materialsProgress.Get()) {
        text->text = Utils::Extensions::DoubleExtensions::ToRoundedString(product->Materials) + "/" +
                     Utils::Extensions::DoubleExtensions::ToRoundedString(need);
    }
    Engine::Node* bar = progressBar.Get();
    if (bar == nullptr) {
        return;
    }
    const float target = BarTarget(product->Materials, need);
    // A refill slides in; a drop after a sale jumps.
    if (target > bar->LocalPosition().x) {
        // The slide lasts one refresh period, so it ends about when the next tick brings a new
        // target and a steady refill looks continuous.
        _bar.Slide(Engine::App::Of(*this), target, kRefreshSeconds);
    } else {
        _bar.Jump(target);
    }
}

}  // namespace Interface::Screens
