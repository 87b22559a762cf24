/*
 * Flies one sprite along a curve and adds its share to the displayed currency on arrival.
 * SetElementStartParams reads the start from the node's position, so the node must be placed
 * before it is called. MakeSingleMove is then called repeatedly, with times from the same clock as
 * the start time, until it raises the destroy flag; the sprite is only hidden here, and destroying
 * its node is left to the owner.
 */
#include "game/interface/effects/CurrencyElement.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"

namespace Interface::Effects {
namespace {

Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The lower limit wins over reversed limits, as everywhere in the game's clamps.
float Clamp(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

}  // namespace

void CurrencyElement::OnCreate() {
    _render = GetNode().GetComponent<Engine::SpriteRenderer>();
}

void CurrencyElement::SetElementStartParams(Engine::Vector2 targetPos, float startDelay,
                                            float startEffectTime, float fullEffectTime) {
    // The short form is a flight for show: no amount and no reward.
    SetElementStartParams(targetPos, startDelay, startEffectTime, fullEffectTime, 0.0, true, false, true);
}

void CurrencyElement::SetElementStartParams(Engine::Vector2 targetPos, float startDelay,
                                            float startEffectTime, float fullEffectTime, double amountToAdd,
                                            bool isCoinsEffect, bool isDollarsEffect, bool noReward) {
    _targetPos = targetPos;
    _startDelay = startDelay;
    _startEffectTime = startEffectTime;
    _fullEffectTime = fullEffectTime;
    _amountToAdd = amountToAdd;
    _isCoinsEffect = isCoinsEffect;
    _isDollarsEffect = isDollarsEffect;
    _noReward = noReward;
    _realCoinStart = 0.0f;
    _coinToDestroy = false;
    _startPos = GetNode().Position().XY();
    float bulge = kMinBulge;
    if (Engine::App* app = Core::Game::App()) {
        bulge = app->GetRandom().Range(kMinBulge, kMaxBulge);
    }
    // The bend goes sideways, away from x = 0, at half the height: from (2, 0) to a target at y =
    // 12 with a bulge of 1 it is (3, 6).
    _middlePos = {_startPos.x >= 0.0f ? _startPos.x + bulge : _startPos.x - bulge,
                  _startPos.y + (_targetPos.y - _startPos.y) * 0.5f};
}

void CurrencyElement::MakeSingleMove(float actTime) {
    if (_coinToDestroy || actTime < _startEffectTime + _startDelay) {
        return;
    }
    // Near zero means not yet started. The first call after the delay only notes the time, so a
    // late frame does not make the sprite skip part of its path.
    if (std::abs(_realCoinStart) < 0.01f) {
        _realCoinStart = actTime;
        return;
    }
    const float t = (actTime - _realCoinStart) / _fullEffectTime;
    if (t > 1.0f) {
        // Set before the share is added and tested at the top, so further calls cannot add it
        // twice.
        _coinToDestroy = true;
        if (Engine::SpriteRenderer* render = _render.Get()) {
            render->SetEnabled(false);
        }
        if (!_noReward && _amountToAdd > 0.0) {
            AddDisplayed(_amountToAdd, _isCoinsEffect, _isDollarsEffect);
        }
        return;
    }
    // A quadratic Bezier curve: at t = 0.5 the point is a quarter start, half middle and a quarter
    // target.
    const Engine::Vector2 point = Lerp(Lerp(_startPos, _middlePos, t), Lerp(_middlePos, _targetPos, t), t);
    GetNode().SetPosition({point.x, point.y, 0.0f});
    if (t > 0.5f) {
        if (Engine::SpriteRenderer* render = _render.Get()) {
            // The fade starts without a jump: alpha is still 1 at t = 0.6, then 0.6 at 0.8 and 0.2
            // at the end.
            render->color.a = Clamp((1.0f - t) * 2.0f + 0.2f, 0.0f, 1.0f);
        }
    }
}

void CurrencyElement::AddDisplayed(double amount, bool isCoinsEffect, bool isDollarsEffect) {
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (currencies == nullptr) {
        return;
    }
    // Coins win if both flags are set, and neither flag means diamonds.
    if (isCoinsEffect) {
        currencies->Coins().SetDisplayed(currencies->Coins().Displayed() + amount);
    } else if (isDollarsEffect) {
        currencies->Dollars().SetDisplayed(currencies->Dollars().Displayed() + amount);
    } else {
        currencies->SetDisplayedDiamonds(currencies->DisplayedDiamonds() + amount);
    }
}

}  // namespace Interface::Effects
