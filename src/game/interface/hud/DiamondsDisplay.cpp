/*
 * Keeps a text equal to the displayed diamonds and turns a tap into opening the shop. The text is
 * written at start and on each change event, with the currency module looked up anew each time. A
 * tap passes the shop gate first, then the base button's response, then the search for a shop
 * screen.
 */
#include "game/interface/hud/DiamondsDisplay.h"

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/framework/IShopScreen.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface {

void DiamondsDisplay::OnStart() {
    Button2D::OnStart();
    if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        _displayedChange =
            currencies->OnDisplayedDiamondsChanged.Subscribe([this] { UpdateDiamondsDisplay(); });
    }
    UpdateDiamondsDisplay();
}

void DiamondsDisplay::UpdateDiamondsDisplay() {
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (Engine::TextRenderer* text = diamondsDisplay.Get(); text != nullptr && currencies != nullptr) {
        text->text = Engine::InvariantNumber::ToString(currencies->DisplayedDiamonds());
    }
}

void DiamondsDisplay::OnTap() {
    auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // Without an interface module the gate is null too, so the check below also covers the later
    // use of interface.
    const IShopGate* gate = interface != nullptr ? interface->services.shopGate : nullptr;
    // Before the tutorial opens the shop the counter is only a counter: no click, no haptic.
    if (gate == nullptr || !gate->IsShopUnlocked()) {
        return;
    }
    Button2D::OnTap();
    if (IShopScreen* shop = interface->Get<IShopScreen>()) {
        shop->ShowShop();
    } else if (!_reportedNoShop) {
        // Remembered so that repeated taps log one warning; the base button's response still comes
        // with each tap.
        _reportedNoShop = true;
        Engine::Log::Warning("The diamonds counter has no shop screen to open");
    }
}

}  // namespace Interface
