#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/screens/boosters/BoosterView.h"

namespace Interface {

// A booster the player holds, with its count and minutes; a tap starts one.
class InventoryBoosterView : public BoosterView {
public:
    static constexpr double kTapEffectSeconds = 3.0;

    Engine::Ref<Engine::TextRenderer> amount;
    Engine::Ref<Engine::TextRenderer> time;
    // Played where the cell stands when it is tapped.
    Engine::Scene::NodeTemplate tapEffect;

    void SetBooster(const Gameplay::Boosters::Booster& booster, int count) override;
    // Instead of the common reaction: the effect, then one unit used. The module's events rebuild the grid
    // and destroy this cell, so nothing of it is touched after the use.
    void OnTap() override;

    int Count() const { return _count; }

private:
    int _count = 0;
};

}  // namespace Interface
