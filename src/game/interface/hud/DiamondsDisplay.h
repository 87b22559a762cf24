#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/Button2D.h"

namespace Interface {

// The diamonds counter; once the tutorial opens the shop, a tap on it opens the shop.
class DiamondsDisplay : public Buttons::Button2D {
public:
    Engine::Ref<Engine::TextRenderer> diamondsDisplay;

    void UpdateDiamondsDisplay();
    void OnTap() override;

protected:
    void OnStart() override;

private:
    Engine::Subscription _displayedChange;
    bool _reportedNoShop = false;
};

}  // namespace Interface
