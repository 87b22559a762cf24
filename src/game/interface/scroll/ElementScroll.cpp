/*
 * Scrolls a list along one axis by moving its node, with a glide after release. FingerDown decides
 * whether the touch grabs the list, FingerHeld moves it along with the finger, and FingerUp turns
 * the measured stretch into currentSpeed. OnFrame then applies that speed, clamps the position and
 * slows it down. The speed carries no sign; scrollDirection holds it.
 */
#include "game/interface/scroll/ElementScroll.h"

#include <cmath>
#include <limits>

#include "engine/physics/PointCasts.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/utils/FingerExtensions.h"

namespace Interface {

using Utils::Extensions::FingerExtensions;

void ElementScroll::OnCreate() {
    _tapBox = GetNode().GetComponent<Engine::TapBox>();
}

Engine::Camera* ElementScroll::MainCamera() {
    const auto* references = Core::Game::References();
    return references != nullptr ? references->mainCamera.Get() : nullptr;
}

void ElementScroll::ResetPosition() {
    currentSpeed = 0.0f;
    Engine::Vector3 local = GetNode().LocalPosition();
    (_axis == ScrollGesture::Axis::X ? local.x : local.y) = 0.0f;
    GetNode().SetLocalPosition(local);
}

void ElementScroll::MoveBy(float amount) {
    Engine::Vector3 local = GetNode().LocalPosition();
    (_axis == ScrollGesture::Axis::X ? local.x : local.y) += amount;
    GetNode().SetLocalPosition(local);
}

void ElementScroll::FingerDown(Engine::Finger& finger) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Engine::Camera* main = MainCamera();
    const Engine::TapBox* own = _tapBox.Get();
    if (main == nullptr || own == nullptr) {
        return;
    }
    _startPosition = FingerExtensions::GetStartWorldPosition2D(finger, GetNode(), *main);
    // A zero direction makes the ray a test of the single point under the finger.
    const Engine::CastHit hit =
        Engine::PointCasts::CastRay(GetNode().GetScene(), _startPosition.XY(), {0.0f, 0.0f});
    if (!hit || !own->Bounds().Contains(_startPosition.XY())) {
        return;
    }
    const Engine::Node& hitNode = hit.collider->GetNode();
    // A hit on another node counts as grabbing the list only if its local z is greater than the
    // list's, as with a cell at z 1 over a list at z 0.
    if (&hitNode != &GetNode() && !(hitNode.LocalPosition().z > GetNode().LocalPosition().z)) {
        return;
    }
    _startedScrolling = true;
}

void ElementScroll::FingerHeld(Engine::Finger& finger) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Engine::Camera* main = MainCamera();
    if (main == nullptr) {
        return;
    }
    const Engine::Vector3 m = ScrollGesture::CurrentWorld(finger, GetNode(), *main);
    const float d = Along(FingerExtensions::GetLastWorldDelta2D(finger, GetNode(), *main));
    // A resting finger has a delta of 0 and keeps the last direction.
    if (std::fabs(d) > std::numeric_limits<float>::denorm_min()) {
        const int direction = d < 0.0f ? -1 : 1;
        if (direction != scrollDirection) {
            scrollDirection = direction;
            // Turning back restarts the measurement, so the release speed reflects just the last
            // stretch. A drag of 5 up and then 1 down is measured as 1.
            ScrollGesture::RestartMeasurement(finger);
            _startPosition = m;
            currentSpeed = 0.0f;
        }
    }
    if (_startedScrolling) {
        // The list follows the finger exactly while held, so any leftover glide is cancelled.
        currentSpeed = 0.0f;
        MoveBy(d);
    }
}

void ElementScroll::FingerUp(Engine::Finger& finger) {
    if (!_startedScrolling) {
        return;
    }
    _startedScrolling = false;
    const Engine::Camera* main = MainCamera();
    // Without a positive age there is no time to measure a speed over, so no glide is added.
    if (main == nullptr || finger.age <= 0.0f) {
        return;
    }
    const Engine::Vector3 m = ScrollGesture::CurrentWorld(finger, GetNode(), *main);
    const float travel = std::fabs(Along(m) - Along(_startPosition));
    const float rest = ScrollGesture::RestTime(finger, GetNode(), *main, _axis, lastSnapshotOffset);
    currentSpeed += ScrollGesture::ReleaseSpeed(travel, finger.age, rest, minimalFingerAgeToStop,
                                                lastSnapshotOffset, speedMultiplier);
}

void ElementScroll::OnFrame(float dt) {
    Engine::Vector3 local = GetNode().LocalPosition();
    float& along = _axis == ScrollGesture::Axis::X ? local.x : local.y;
    const float moved = along + currentSpeed * dt * static_cast<float>(scrollDirection);
    // This also runs during a drag, when the speed is 0, and so pulls back a list dragged past its
    // limits.
    const float clamped = ScrollGesture::ClampLowerFirst(moved, LowerLimit(), UpperLimit());
    if (clamped != along) {
        along = clamped;
        GetNode().SetLocalPosition(local);
    }
    // Slows at a constant rate: a decrement of 20 with a dt of 0.02 takes off 0.4 per frame.
    // Stopping at 0 keeps the glide from reversing.
    currentSpeed = std::fmax(0.0f, currentSpeed - dt * speedDecrement);
}

}  // namespace Interface
