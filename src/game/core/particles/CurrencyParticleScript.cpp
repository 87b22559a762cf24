/*
 * Writes a floating amount, colours it and starts its rise. OnCreate caches the animation on the
 * same node and the boosters module; Play then sets the text, chooses the sorting layer through
 * SetLocation and starts the animation last. A missing text or animation only drops its own part.
 */
#include "game/core/particles/CurrencyParticleScript.h"

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/interface/framework/GameColors.h"
#include "game/utils/CalcUtils.h"

namespace Particles {
namespace {

constexpr int kDefaultLayer = 0;

}  // namespace

void CurrencyParticleScript::OnCreate() {
    _animation = GetNode().GetComponent<FloatAnimation>();
    // Looked up once, so without the module at this point the amounts stay white.
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
}

void CurrencyParticleScript::Play(double amount, bool isMain, bool isLocation) {
    if (auto* text = particleCoinsAmount.Get()) {
        text->text = "<sprite=0>" + Utils::CalcUtils::FormatNumber(amount, false);
        const bool boosted = _boostersModule != nullptr && _boostersModule->IsAnyGlobalBoosterActive();
        text->color = boosted ? Interface::GameColors::ActiveBooster : Engine::Color::White();
    }
    SetLocation(isMain, isLocation);
    if (auto* animation = _animation.Get()) {
        animation->Play();
    }
}

void CurrencyParticleScript::SetLocation(bool isMain, bool isLocation) {
    auto* text = particleCoinsAmount.Get();
    if (text == nullptr) {
        return;
    }
    text->GetNode().SetLayer(kDefaultLayer);
    // isLocation wins over isMain, and with both false the text goes to MapUI.
    text->SetSortingLayerName(isLocation ? LocationLayer : isMain ? TopUILayer : MapUILayer);
}

}  // namespace Particles
