#pragma once

#include "engine/events/Subscription.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TapBox.h"
#include "game/interface/scroll/ScrollGesture.h"

namespace Interface {

// A container of list items that follows a dragging finger along one axis and glides after a flick,
// inside limits its owner sets from its content. The grab area is the container's own collider; a press
// on another object grabs the list only when that object lies behind the container (a greater local z),
// as the list's items do.
class ElementScroll : public Engine::Component {
public:
    float speedMultiplier = 1.0f;
    float speedDecrement = 20.0f;
    float lastSnapshotOffset = 0.35f;
    float minimalFingerAgeToStop = 0.065f;

    // Glide speed 0 and the container back at 0 along the axis; owners call it when they rebuild.
    void ResetPosition();
    float CurrentSpeed() const { return currentSpeed; }
    bool IsDragging() const { return _startedScrolling; }

    void FingerDown(Engine::Finger& finger);
    void FingerHeld(Engine::Finger& finger);
    void FingerUp(Engine::Finger& finger);

    bool WantsFrame() const override { return true; }

protected:
    explicit ElementScroll(ScrollGesture::Axis axis) : _axis(axis) {}

    void OnCreate() override;
    void OnFrame(float dt) override;

    // The lower and the upper local limit along the axis.
    virtual float LowerLimit() const = 0;
    virtual float UpperLimit() const = 0;
    static Engine::Camera* MainCamera();

    float currentSpeed = 0.0f;
    // -1 after a finger moved towards negative values, else 1 (the glide's sign); -1 at first.
    int scrollDirection = -1;

private:
    float Along(Engine::Vector3 v) const { return _axis == ScrollGesture::Axis::X ? v.x : v.y; }
    void MoveBy(float amount);

    ScrollGesture::Axis _axis;
    Engine::Vector3 _startPosition;
    bool _startedScrolling = false;
    Engine::Ref<Engine::TapBox> _tapBox;
};

}  // namespace Interface
