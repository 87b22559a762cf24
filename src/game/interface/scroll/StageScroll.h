#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/events/Subscription.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CastHit.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TapBox.h"
#include "game/interface/scroll/ScrollDirection.h"

namespace Interface {

// Moves the farm camera up and down under a dragging finger and lets it glide after a flick, keeping
// apart the strokes that harvest a field or swipe a field conveyor, which leave the camera still.
//
// Finger positions are measured through the fixed main camera; what lies under the finger on the farm
// is cast through the scroll camera. The component's own collider is the scroll area, in the main
// camera's world.
class StageScroll : public Engine::Component {
public:
    static constexpr float kCastDistance = 200.0f;
    static constexpr const char* kConveyorTag = "FieldConveyor";

    float scrollAreaTopY = 0.0f;
    float scrollAreaBottomY = 0.0f;
    float speedMultiplier = 1.0f;
    float speedDecrement = 20.0f;
    float xDeltaToDetectAsHorizontal = 2.0f;
    float lastSnapshotOffset = 0.35f;
    float minimalFingerAgeToStop = 0.065f;

    bool CollectingVegetables = false;
    // Set by a tap on a field; cleared once the finger is over anything but a field.
    bool TappingOverField = false;
    bool SwipingConveyor = false;
    // Drags and releases are ignored while set; the game itself never sets it.
    bool ScrollLock = false;

    // Whether the player may scroll: once the farm tutorial is completed.
    std::function<bool()> isUnlocked = &StageScroll::CompletedFarmTutorial;
    static bool CompletedFarmTutorial();

    // The vertical limits from the camera module's scroll limit and the main camera's aspect.
    void SetScrollArea();

    float CurrentSpeed() const { return _currentSpeed; }
    ScrollDirection Direction() const { return _scrollDirection; }

    // Where a point of the farm shows, as a point of the main camera's world: what is drawn by the main
    // camera (a flight to a counter) starts there to start where the player sees the farm object.
    static Engine::Vector3 FarmToMainWorld(Engine::Vector3 farmWorld, const Engine::Camera& scrollCamera,
                                           const Engine::Camera& mainCamera);

    // The finger handlers, subscribed to the app's touch input when the component is created.
    void FingerDown(Engine::Finger& finger);
    void FingerHeld(Engine::Finger& finger);
    void FingerUp(Engine::Finger& finger);

    bool WantsFrame() const override { return true; }

protected:
    void OnCreate() override;
    void OnStart() override { SetScrollArea(); }
    void OnFrame(float dt) override;

private:
    Engine::Camera* ScrollCamera() const;
    Engine::Camera* MainCamera() const;
    bool IsMapOpened() const;
    Engine::CastHit Cast(Engine::Vector3 world) const;
    static bool IsLayer(const Engine::CastHit& hit, std::string_view name);
    void UpdateLockState(const Engine::CastHit& hit);
    void Subscribe();

    Engine::Vector3 _startPosition;
    bool _startedScrolling = false;
    bool _startedOverField = false;
    bool _startedOnConveyor = false;
    float _currentSpeed = 0.0f;
    ScrollDirection _scrollDirection = ScrollDirection::Down;
    std::uint32_t _mask = 0;
    Engine::Ref<Engine::TapBox> _scrollCollider;
    Engine::Subscription _down;
    Engine::Subscription _held;
    Engine::Subscription _up;
    Engine::Subscription _resize;
};

}  // namespace Interface
