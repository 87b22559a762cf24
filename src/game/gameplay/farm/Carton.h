#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/interface/buttons/Button2D.h"

namespace Gameplay::Farm {

class BoxConveyor;
class Truck;

// A pooled carton of coins: it rides the box conveyor, is taken by a porter or by the player's tap, and
// pays its coins when it is loaded into a truck.
class Carton : public Interface::Buttons::Button2D {
public:
    static constexpr const char* Jump = "Jump";
    static constexpr const char* Idle = "Idle";
    static constexpr float kMaxIdleDelay = 0.5f;
    // How close to the belt's end a carton stops, and the least gap it keeps to the carton ahead.
    static constexpr float kStopDistance = 0.51f;
    static constexpr float kMinGap = 1.1f;

    // Raised when the player took a carton off the belt by a tap.
    static inline Engine::Event<> OnPlayerTake;

    // The box object carries the jump offsets; the shadow stays on the belt.
    Engine::Ref<Engine::SpriteRenderer> boxRenderer;
    Engine::Ref<Engine::SpriteRenderer> shadowRenderer;
    Engine::Ref<BoxConveyor> parent;
    Engine::Ref<Truck> loadedOn;

    bool IsTaken() const { return _isTaken; }
    double Coins() const { return _coins; }
    void SetCoins(double coins) { _coins = coins; }

    // A porter picks the carton up: it hides until the porter loads it.
    void Take();
    void ResetProperties();
    // False at the belt's end and while another carton is less than the gap ahead.
    bool CanTraverse() const;

    void OnTap() override;

protected:
    void OnCreate() override;

private:
    void OnTake();
    void StartIdleAnimation();
    void ResetAnimation();
    void ResetBoxObject();

    Engine::Ref<Engine::Animator> _animator;
    bool _isTaken = false;
    double _coins = 0.0;
    Engine::Subscription _cityStateChange;
};

}  // namespace Gameplay::Farm
