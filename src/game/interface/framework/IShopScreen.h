#pragma once

namespace Interface {

// What the interface asks of the shop screen; the shop implements it beside InterfaceScreen.
class IShopScreen {
public:
    virtual ~IShopScreen() = default;
    // Opens the shop on its instant coins and dollars.
    virtual void ShowInstantCash() = 0;
    // Opens the shop on its first page.
    virtual void ShowShop() = 0;
};

}  // namespace Interface
