#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/core/economy/ShopMath.h"
#include "game/gameplay/city/ICityScreens.h"
#include "game/interface/screens/ProductBar.h"
#include "game/interface/screens/ProductView.h"
#include "game/interface/screens/UpgradeRewardScreen.h"

namespace Gameplay::City {
class Shop;
}

namespace Interface::Screens {

// A built shop's upgrades, paid in dollars: its current, next and last look, and one row per product with
// its income, its raw-material need and the live bar of the materials gathered.
class ShopUpgradeScreen : public UpgradeRewardScreen<Core::Economy::ShopMath>,
                          public Gameplay::City::IShopUpgradeScreen {
public:
    std::vector<Engine::Ref<ProductView>> productsViews;
    std::vector<Engine::Ref<ProductBar>> productsBars;
    Engine::Ref<Engine::SpriteRenderer> currentShop;
    Engine::Ref<Engine::SpriteRenderer> nextShop;
    Engine::Ref<Engine::SpriteRenderer> maxedShop;
    Engine::Ref<Engine::Node> maxedContainer;

    Gameplay::City::Shop* CurrentShop() const { return _currentShop.Get(); }
    // Moves the reload listeners and the buy-amount switch to the shop's math.
    void SetCurrentShop(Gameplay::City::Shop* shop);
    void ShowForShop(Gameplay::City::Shop& shop) override;

    Core::Economy::ShopMath* MathParams() const override;
    std::string ScreenTitle() const override;

    // The variants the current and next looks show with s shelves now and s' after the press.
    static int CurrentLook(int shelves) { return shelves - 1; }
    static int NextLook(int shelves, int nextShelves);

protected:
    void LoadData() override;

private:
    Engine::Ref<Gameplay::City::Shop> _currentShop;
};

}  // namespace Interface::Screens
