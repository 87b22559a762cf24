#pragma once

namespace Gameplay::City {

class Shop;
class ShopSlot;

// The screen on which the player picks the shop to build on an empty slot.
class IShopPurchaseScreen {
public:
    virtual ~IShopPurchaseScreen() = default;
    virtual void ShowForSlot(ShopSlot& slot) = 0;
};

// The screen on which the player upgrades a built shop.
class IShopUpgradeScreen {
public:
    virtual ~IShopUpgradeScreen() = default;
    virtual void ShowForShop(Shop& shop) = 0;
};

}  // namespace Gameplay::City
