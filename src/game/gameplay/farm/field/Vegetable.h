#pragma once

#include <functional>
#include <memory>

#include "engine/events/Subscription.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/tween/Sequence.h"
#include "game/core/VegetableDetails.h"

namespace Gameplay::Farm {

class Field;
class VegetableSlot;
class VegetableVisibility;

// A pooled vegetable of a field: planted, grown, harvested by the cycle or by a swipe, then flown onto the
// field conveyor and into the crate.
class Vegetable : public Engine::Component {
public:
    static constexpr float kGrowLegSeconds = 1.0f;
    static constexpr float kPathSeconds = 1.0f;
    static constexpr int kPathResolution = 10;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseSeconds = 0.325f;
    static constexpr float kSlideSecondsPerUnit = 0.8f;
    static constexpr float kLandingSpreadMin = -0.1f;
    static constexpr float kLandingSpreadMax = 0.2f;
    // Lifts a harvested vegetable above the field while it flies.
    static constexpr int kFlightOrderOffset = 100;

    float minPlantScale = 0.8f;
    float maxPlantScale = 1.4f;
    float minVegetableScale = 0.5f;
    float maxVegetableScale = 1.0f;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    // The slot it was planted in; kept through the flight, which needs the slot's field.
    Engine::Ref<VegetableSlot> Slot;

    const Core::VegetableDetails& Details() const { return _details; }
    // What the crate is paid, fixed at harvest.
    double Coins() const { return _coins; }
    void SetCoins(double coins) { _coins = coins; }
    bool IsInCase() const { return _isInCase; }
    void SetInCase(bool inCase) { _isInCase = inCase; }
    bool IsCollected() const { return _isCollected; }
    // Grown and harvestable by a swipe.
    bool CanCollect() const { return _canCollect; }
    // The flight to the crate while it plays; null otherwise.
    const std::shared_ptr<Engine::Sequence>& MoveSequence() const { return _moveSequence; }

    // Takes the kind and clears what a previous life in the pool left behind.
    void SetVegetable(const Core::VegetableDetails& details);
    // The two growth legs on the field's synced sequence; onComplete may be empty.
    void Grow(std::function<void()> onComplete = {});
    // A second harvest of the same vegetable does nothing, so nothing is paid twice.
    void Collect(bool isFarmer);

    bool HandlesPointer() const override { return true; }
    // The pointer only enters while a finger is down, so this is the swipe.
    void OnPointerEnter(const Engine::PointerEventData& data) override;

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    Field* OwnField() const;
    Engine::TapBox* Collider();
    void StartIdleAnimation();
    void FlyToCase(Field& field);
    void KillFlight();
    // Shown only while its field is on camera, from planting until it lands in the crate.
    void FollowFieldVisibility();
    void StopFollowingFieldVisibility();

    Core::VegetableDetails _details;
    double _coins = 0.0;
    bool _isInCase = false;
    bool _isCollected = false;
    bool _canCollect = false;
    // Counts plantings, so that a jump drawn for an earlier life of this pooled object is dropped.
    int _planting = 0;
    Engine::Ref<Engine::Animator> _animator;
    // Off while the vegetable flies, so that it never catches a swipe meant for the one beneath it.
    Engine::Ref<Engine::TapBox> _collider;
    std::shared_ptr<Engine::Sequence> _moveSequence;
    Engine::Ref<VegetableVisibility> _visibility;
    Engine::Subscription _stateReset;
};

}  // namespace Gameplay::Farm
