#pragma once

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scheduler/Routine.h"
#include "game/interface/buttons/Button2D.h"

namespace Gameplay::Farm {

class BoxConveyor;
class Carton;
class Field;
class FarmTrucksManager;

// A porter: once bought for the location it carries cartons from the end of the box conveyor into the
// truck at the load area, for ever. All porters of a location share one walking speed.
class Worker : public Interface::Buttons::Button2D {
public:
    static constexpr const char* kCoroutineTag = "Worker";
    static constexpr float kLegSeconds = 2.0f;

    int index = 0;
    Engine::Ref<BoxConveyor> conveyor;
    Engine::Ref<Engine::Node> activeContainer;
    Engine::Ref<Engine::Node> lockedContainer;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SpriteRenderer> emoji;

    Engine::Event<> OnPurchase;
    // The shared speed changed.
    static inline Engine::Event<> OnSpeedChange;

    int Index() const { return index; }
    Engine::Node* LockedContainer() const { return lockedContainer.Get(); }
    bool IsActive() const { return _isActive; }
    bool IsLoading() const { return _isLoading; }
    Carton* AssignedCarton() const;

    // Bought for the current location; kept through prestige.
    bool IsPurchased() const;
    bool CanPurchase() const;
    // The caller has charged the price.
    void Purchase();

    // The shared speed of the current location's porters; back to 1 at prestige.
    static float Speed();
    static void SetSpeed(float value);
    static float SpeedUpgradeValue();
    static bool IsSpeedMaxed();
    static float UpgradesProgress();
    static void UpgradeWorkSpeed();

    // The carton this porter would take now, or null.
    Carton* GetBoxInRange() const;

    void OnTap() override;

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    // Global, per location id; the older save kept a flag of the location instead.
    std::string PurchaseKey() const;
    std::string OldPurchaseKey() const;
    void OnGameReady();
    void RefreshState();
    void StartLoop();
    void UpdateAnimatorSpeed();
    void UpdateEmoji();
    void SetLoading(bool loading);
    void ResetState();
    Worker* Previous() const;
    Engine::Routine WorkLoop();
    Engine::Routine Walk(Engine::Vector3 target);

    Engine::Vector3 _initialPosition;
    Engine::Vector3 _loadPosition;
    bool _isActive = false;
    bool _isLoading = false;
    bool _loggedNoScreen = false;
    Engine::Ref<Carton> _assignedCarton;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Gameplay::Farm
