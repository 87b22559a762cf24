#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/gameplay/boosters/Booster.h"
#include "game/interface/buttons/Button2D.h"

namespace Interface {

class BoostersScreen;

// A booster on the boosters grid: its icon and multiplier. As it stands it is an offer of a multiplier the
// player does not hold, and a tap opens the shop once the tutorial has opened it.
class BoosterView : public Buttons::Button2D {
public:
    Engine::Ref<Engine::SpriteRenderer> icon;
    Engine::Ref<Engine::TextRenderer> multiplier;
    // The screen that built the cell; it opens the shop.
    Engine::Ref<BoostersScreen> screen;

    virtual void SetBooster(const Gameplay::Boosters::Booster& booster, int count);
    void OnTap() override;

    const Gameplay::Boosters::Booster& AssignedBooster() const { return _booster; }

protected:
    Gameplay::Boosters::Booster _booster;
};

}  // namespace Interface
