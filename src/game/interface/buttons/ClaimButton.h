#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/BoosterCostType.h"

namespace Interface::Buttons {

// An action button that claims a reward and shows its amount.
class ClaimButton : public ActionButton {
public:
    Enums::BoosterCostType boosterCostType = Enums::BoosterCostType::Free;
    int multiplier = 1;
    Engine::Ref<Engine::TextRenderer> rewardAmount;

    // "<sprite=0> +" and the formatted amount.
    void SetRewardText(double reward);
};

}  // namespace Interface::Buttons
