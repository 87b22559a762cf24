/*
 * Adds the count and duration to a booster cell, and makes a tap play an effect and use one unit
 * through the boosters module.
 */
#include "game/interface/screens/boosters/InventoryBoosterView.h"

#include <string>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/utils/FloatExtensions.h"

namespace Interface {

void InventoryBoosterView::SetBooster(const Gameplay::Boosters::Booster& booster, int count) {
    // The base call also stores _booster, which OnTap reads later.
    BoosterView::SetBooster(booster, count);
    _count = count;
    if (Engine::TextRenderer* text = time.Get()) {
        text->text = Utils::Extensions::FloatExtensions::FormatMinutes(booster.duration);
    }
    if (Engine::TextRenderer* text = amount.Get()) {
        text->text = std::to_string(count);
    }
}

void InventoryBoosterView::OnTap() {
    if (tapEffect) {
        Engine::Node& node = GetNode();
        // Spawned under the cell's parent rather than the cell, so it outlives the cell when the
        // grid is rebuilt.
        Engine::Node& effect = node.GetScene().Spawn(tapEffect, node.Parent());
        effect.SetLocalPosition(node.LocalPosition());
        if (Engine::App* app = Engine::App::Of(*this)) {
            Engine::Ref<Engine::Node> spawned(&effect);
            // The timer holds just a Ref to the effect, so it works after the cell is gone.
            app->GetScheduler().After(kTapEffectSeconds, [spawned] {
                if (Engine::Node* live = spawned.Get()) {
                    live->GetScene().Destroy(*live);
                }
            });
        }
    }
    // A local copy, because the member dies with the cell while UseBooster may still be reading
    // its argument.
    const Gameplay::Boosters::Booster booster = _booster;
    if (auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>()) {
        boosters->UseBooster(booster);
    }
}

}  // namespace Interface
