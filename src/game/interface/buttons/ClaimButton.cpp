/*
 * Writes the reward label as a sprite tag followed by the amount, and does nothing without a
 * label.
 */
#include "game/interface/buttons/ClaimButton.h"

#include "game/utils/CalcUtils.h"

namespace Interface::Buttons {

void ClaimButton::SetRewardText(double reward) {
    if (Engine::TextRenderer* text = rewardAmount.Get()) {
        text->text = "<sprite=0> +" + Utils::CalcUtils::FormatNumber(reward, false);
    }
}

}  // namespace Interface::Buttons
