/*
 * Draws a booster's icon and multiplier, and passes a tap on an offer to the screen that built the
 * cell.
 */
#include "game/interface/screens/boosters/BoosterView.h"

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/boosters/BoostersScreen.h"

namespace Interface {

// The count is ignored here; the override for held boosters is what shows it.
void BoosterView::SetBooster(const Gameplay::Boosters::Booster& booster, int) {
    _booster = booster;
    if (Engine::TextRenderer* text = multiplier.Get()) {
        text->text = Engine::InvariantNumber::ToString(booster.multiplier) + "x";
    }
    const auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (Engine::SpriteRenderer* sprite = icon.Get(); sprite != nullptr && boosters != nullptr) {
        sprite->sprite = boosters->GetBoosterIcon(booster.multiplier);
    }
}

void BoosterView::OnTap() {
    const auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    const IShopGate* gate = interface != nullptr ? interface->services.shopGate : nullptr;
    // A missing module or gate counts as a locked shop. The return comes before the base OnTap, so
    // a locked tap skips that too.
    if (gate == nullptr || !gate->IsShopUnlocked()) {
        return;
    }
    Button2D::OnTap();
    if (BoostersScreen* owner = screen.Get()) {
        owner->ShowShop();
    }
}

}  // namespace Interface
