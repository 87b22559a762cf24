/*
 * Writes a booster multiplier as text and gives a counter its boosted or plain look, skipping the
 * amount or the label when it is missing.
 */
#include "game/interface/hud/BoosterLabel.h"

#include "engine/scene/Node.h"
#include "engine/text/InvariantNumber.h"
#include "game/interface/framework/GameColors.h"

namespace Interface {

std::string BoosterLabel::Text(float multiplier) {
    return Engine::InvariantNumber::ToString(multiplier) + "x";
}

void BoosterLabel::Apply(Engine::TextRenderer* amount, const Engine::Ref<Engine::TextRenderer>& label,
                         bool boosted, float multiplier) {
    if (amount != nullptr) {
        // Without a boost the amount goes back to white, whatever colour it had before.
        amount->color = boosted ? GameColors::ActiveBooster : Engine::Color::White();
    }
    if (Engine::TextRenderer* text = label.Get()) {
        text->GetNode().SetActive(boosted);
        text->text = Text(multiplier);
    }
}

}  // namespace Interface
