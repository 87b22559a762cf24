/*
 * Writes a formatted amount with its icon tag, colours it by the caller's booster flag and
 * restarts the rise. The text and the animation are checked separately, so either works without
 * the other.
 */
#include "game/core/particles/DollarsEffect.h"

#include "engine/math/Color.h"
#include "game/interface/framework/GameColors.h"
#include "game/utils/CalcUtils.h"

namespace Particles {

void DollarsEffect::SetAmount(double value, bool isBoostActive) {
    if (Engine::TextRenderer* text = amount.Get()) {
        text->text = "<sprite=0>" + Utils::CalcUtils::FormatNumber(value, false);
        text->color = isBoostActive ? Interface::GameColors::ActiveBooster : Engine::Color::White();
    }
    if (FloatAnimation* rise = effect.Get()) {
        rise->Play();
    }
}

}  // namespace Particles
