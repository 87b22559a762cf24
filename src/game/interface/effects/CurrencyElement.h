#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"

namespace Interface::Effects {

// One flying coin, dollar or diamond: it waits out its delay, follows a curve that bulges away from the
// middle of the view to its counter, fades over the second half and pays its share on arrival.
class CurrencyElement : public Engine::Component {
public:
    // How far the curve's middle point leans away from x = 0.
    static constexpr float kMinBulge = 0.5f;
    static constexpr float kMaxBulge = 2.5f;

    // With no amounts: flies to the coins counter and pays nothing.
    void SetElementStartParams(Engine::Vector2 targetPos, float startDelay, float startEffectTime,
                               float fullEffectTime);
    void SetElementStartParams(Engine::Vector2 targetPos, float startDelay, float startEffectTime,
                               float fullEffectTime, double amountToAdd, bool isCoinsEffect,
                               bool isDollarsEffect, bool noReward);
    // One step at actTime seconds of real time since launch.
    void MakeSingleMove(float actTime);
    bool GetElementToDestroy() const { return _coinToDestroy; }

    Engine::Vector2 StartPos() const { return _startPos; }
    Engine::Vector2 MiddlePos() const { return _middlePos; }
    float StartDelay() const { return _startDelay; }
    double AmountToAdd() const { return _amountToAdd; }

    // Raises the displayed coins, else the displayed dollars, else the displayed diamonds.
    static void AddDisplayed(double amount, bool isCoinsEffect, bool isDollarsEffect);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::SpriteRenderer> _render;
    Engine::Vector2 _startPos;
    Engine::Vector2 _targetPos;
    Engine::Vector2 _middlePos;
    float _startDelay = 0.0f;
    float _startEffectTime = 0.0f;
    float _fullEffectTime = 0.4f;
    float _realCoinStart = 0.0f;
    bool _coinToDestroy = false;
    bool _isCoinsEffect = true;
    bool _isDollarsEffect = false;
    bool _noReward = true;
    double _amountToAdd = 0.0;
};

}  // namespace Interface::Effects
