/*
 * Turns finger events into movement of the scroll camera. A press inside the collider opens a
 * gesture and notes what lay under it, each held update either moves the camera or is kept for a
 * harvest or a conveyor swipe, and the release may leave a glide speed. OnFrame then applies that
 * speed, slows it and holds the camera within limits taken from the main camera's aspect. The
 * handlers share the start position, the gesture flags and the current speed, so a drag or release
 * does nothing to the camera unless FingerDown accepted the press first.
 */
#include "game/interface/scroll/StageScroll.h"

#include <cmath>
#include <limits>

#include "engine/app/App.h"
#include "engine/physics/PointCasts.h"
#include "engine/scene/LayerMask.h"
#include "game/core/Game.h"
#include "game/core/modules/CameraSettingsModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/scroll/ScrollGesture.h"
#include "game/tutorials/FarmTutorialModule.h"
#include "game/utils/FingerExtensions.h"

namespace Interface {
namespace {

using Utils::Extensions::FingerExtensions;

constexpr float kAspectWide = 0.7f;
constexpr float kAspectMiddle = 0.5f;
constexpr float kDepthWide = 108.0f;
constexpr float kDepthMiddle = 102.5f;
constexpr float kDepthNarrow = 97.5f;

}  // namespace

bool StageScroll::CompletedFarmTutorial() {
    return Core::Modules::FarmTutorialModule::CompletedTutorial();
}

void StageScroll::OnCreate() {
    _mask = Engine::LayerMask::GetMask({"FieldConveyor", "Field", "StageScrollIgnore"});
    _scrollCollider = GetNode().GetComponent<Engine::TapBox>();
    SetScrollArea();
    Subscribe();
}

void StageScroll::Subscribe() {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    Engine::TouchInput& touch = app->Touch();
    // The handlers capture a Ref and test it on each call. The finger handlers also skip an
    // inactive component, while the resize handler does not, so the limits stay current even while
    // scrolling is disabled.
    Engine::Ref<StageScroll> self(this);
    _down = touch.OnFingerDown.Subscribe([self](Engine::Finger& f) {
        if (self && self->IsActiveAndEnabled()) {
            self->FingerDown(f);
        }
    });
    _held = touch.OnFingerUpdate.Subscribe([self](Engine::Finger& f) {
        if (self && self->IsActiveAndEnabled()) {
            self->FingerHeld(f);
        }
    });
    _up = touch.OnFingerUp.Subscribe([self](Engine::Finger& f) {
        if (self && self->IsActiveAndEnabled()) {
            self->FingerUp(f);
        }
    });
    // A window resized on the desktop changes the aspect, and with it how deep the farm scrolls.
    _resize = app->OnScreenResize.Subscribe([self](int, int) {
        if (self) {
            self->SetScrollArea();
        }
    });
}

Engine::Camera* StageScroll::ScrollCamera() const {
    const auto* references = Core::Game::References();
    return references != nullptr ? references->scrollCamera.Get() : nullptr;
}

Engine::Camera* StageScroll::MainCamera() const {
    const auto* references = Core::Game::References();
    return references != nullptr ? references->mainCamera.Get() : nullptr;
}

bool StageScroll::IsMapOpened() const {
    const auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    return module != nullptr && module->IsLocationsMapOpened();
}

// Only the depth depends on the aspect: with a limit of 0, an aspect of 0.75 puts the bottom at
// -108, 0.5625 at -102.5 and 0.45 at -97.5. Without a main camera 9/16 is assumed, which takes the
// middle depth.
void StageScroll::SetScrollArea() {
    const auto* cameraSettings = Core::Game::TryGet<Core::Modules::CameraSettingsModule>();
    const float limit = cameraSettings != nullptr ? cameraSettings->ScrollLimit : 0.0f;
    const Engine::Camera* main = MainCamera();
    const float aspect = main != nullptr ? main->Aspect() : 9.0f / 16.0f;
    scrollAreaTopY = limit;
    if (aspect >= kAspectWide) {
        scrollAreaBottomY = limit - kDepthWide;
    } else if (aspect >= kAspectMiddle) {
        scrollAreaBottomY = limit - kDepthMiddle;
    } else {
        scrollAreaBottomY = limit - kDepthNarrow;
    }
}

Engine::Vector3 StageScroll::FarmToMainWorld(Engine::Vector3 farmWorld, const Engine::Camera& scrollCamera,
                                             const Engine::Camera& mainCamera) {
    const Engine::Vector3 screen = scrollCamera.WorldToScreenPoint(farmWorld);
    // ScreenToWorldPoint needs a distance from the camera, not a world z: a farm point at z 5 seen
    // from a main camera at z -10 is 15 away.
    const float distance = farmWorld.z - mainCamera.GetNode().Position().z;
    return mainCamera.ScreenToWorldPoint({screen.x, screen.y, distance});
}

Engine::CastHit StageScroll::Cast(Engine::Vector3 world) const {
    return Engine::PointCasts::CastRay(GetNode().GetScene(), world.XY(), {0.0f, 0.0f}, kCastDistance, _mask);
}

// A cast that hit nothing is on no layer, so UpdateLockState treats empty ground like any other
// non-field and clears the flag.
bool StageScroll::IsLayer(const Engine::CastHit& hit, std::string_view name) {
    return hit && hit.layer == Engine::LayerMask::NameToLayer(name);
}

void StageScroll::UpdateLockState(const Engine::CastHit& hit) {
    if (!IsLayer(hit, "Field")) {
        TappingOverField = false;
    }
}

void StageScroll::FingerDown(Engine::Finger& finger) {
    // The function object is tested before the call because calling an empty std::function throws.
    if (!isUnlocked || !isUnlocked()) {
        return;
    }
    Engine::Camera* scroll = ScrollCamera();
    Engine::Camera* main = MainCamera();
    if (scroll == nullptr || main == nullptr) {
        return;
    }
    _startPosition = FingerExtensions::GetStartWorldPosition2D(finger, GetNode(), *main);
    // The same touch is cast twice: through the scroll camera to find farm objects, and at its
    // main camera position to find objects placed in that world. An ignoring object in either one
    // refuses the press.
    const Engine::CastHit hitA = Cast(FingerExtensions::GetStartWorldPosition2D(finger, GetNode(), *scroll));
    const Engine::CastHit hitB = Cast(_startPosition);
    if (IsLayer(hitA, "StageScrollIgnore") || IsLayer(hitB, "StageScrollIgnore")) {
        return;
    }
    UpdateLockState(hitA);
    const Engine::TapBox* area = _scrollCollider.Get();
    if (area != nullptr && area->Bounds().Contains(_startPosition.XY())) {
        _startedScrolling = true;
        if (hitA && hitA.tag == kConveyorTag) {
            _startedOnConveyor = true;
        } else {
            // The end of a gesture does not clear this flag; a press in the area that starts off a
            // conveyor does.
            SwipingConveyor = false;
        }
        if (IsLayer(hitA, "Field")) {
            _startedOverField = true;
        }
    }
}

void StageScroll::FingerHeld(Engine::Finger& finger) {
    if (ScrollLock || IsMapOpened() || !isUnlocked || !isUnlocked()) {
        return;
    }
    Engine::Camera* scroll = ScrollCamera();
    Engine::Camera* main = MainCamera();
    if (scroll == nullptr || main == nullptr) {
        return;
    }
    const Engine::CastHit hitP = Cast(ScrollGesture::CurrentWorld(finger, GetNode(), *scroll));
    const Engine::Vector3 m = ScrollGesture::CurrentWorld(finger, GetNode(), *main);
    const Engine::Vector3 d = FingerExtensions::GetLastWorldDelta2D(finger, GetNode(), *main);

    // A finger that did not move vertically keeps the last direction, so a pause before release
    // does not turn the glide round.
    if (std::fabs(d.y) > std::numeric_limits<float>::denorm_min()) {
        // The camera moves against the finger: a finger going up (d.y above 0) lowers the camera,
        // hence Down, whose value -1 is the glide's sign in OnFrame.
        const ScrollDirection direction = d.y > 0.0f ? ScrollDirection::Down : ScrollDirection::Up;
        if (direction != _scrollDirection) {
            _scrollDirection = direction;
            ScrollGesture::RestartMeasurement(finger);
            // Travel must start where the finger's age was reset. After 5 units up and 1 back
            // down, the release then measures the 1 unit and its own time, not the whole stroke.
            _startPosition = m;
            _currentSpeed = 0.0f;
        }
    }
    if (!_startedScrolling || IsLayer(hitP, "StageScrollIgnore")) {
        return;
    }
    // Holding the finger stops a running glide, and OnFrame then adds nothing to the drag.
    _currentSpeed = 0.0f;
    const float dx = std::fabs(m.x - _startPosition.x);
    // A sideways stroke that began on a conveyor: 1.2 across and 0.3 up counts, 1.2 across and 0.6
    // up does not.
    if (dx > 1.0f && std::fabs(m.y - _startPosition.y) < 0.5f && _startedOnConveyor) {
        SwipingConveyor = true;
    }
    // Once set, the flag holds until release, so the camera stays still even when the stroke
    // leaves the field. With the default threshold of 2, a finger over a field 2.5 to the side of
    // its start sets it.
    if (CollectingVegetables || (IsLayer(hitP, "Field") && dx > xDeltaToDetectAsHorizontal)) {
        // A harvest stroke: the vegetables under the finger are picked by their own pointer-enter.
        CollectingVegetables = true;
        return;
    }
    UpdateLockState(hitP);
    if (!TappingOverField && !SwipingConveyor) {
        Engine::Node& camera = scroll->GetNode();
        Engine::Vector3 local = camera.LocalPosition();
        // Moving the camera opposite to the finger keeps the farm under it. No limit is applied
        // here; OnFrame brings the camera back inside.
        local.y -= d.y;
        camera.SetLocalPosition(local);
    }
}

void StageScroll::FingerUp(Engine::Finger& finger) {
    // Every release ends the gesture, even one the map or the lock keeps from scrolling, so the next
    // gesture never starts frozen as a harvest.
    struct EndGesture {
        StageScroll& scroll;
        ~EndGesture() {
            scroll._startedScrolling = false;
            scroll._startedOverField = false;
            scroll._startedOnConveyor = false;
            scroll.CollectingVegetables = false;
        }
    } end{*this};
    // The guard already exists at this first return, and its destructor runs after the flags below
    // have been read.
    if (ScrollLock || !_startedScrolling || IsMapOpened()) {
        return;
    }
    Engine::Camera* scroll = ScrollCamera();
    Engine::Camera* main = MainCamera();
    if (scroll == nullptr || main == nullptr) {
        return;
    }
    const Engine::Vector3 m = ScrollGesture::CurrentWorld(finger, GetNode(), *main);
    UpdateLockState(Cast(ScrollGesture::CurrentWorld(finger, GetNode(), *scroll)));
    // Age 0 is possible straight after a change of direction, and no speed can be derived from it.
    if (finger.age <= 0.0f) {
        return;
    }
    const float travel = std::fabs(m.y - _startPosition.y);
    const float rest =
        ScrollGesture::RestTime(finger, GetNode(), *scroll, ScrollGesture::Axis::Y, lastSnapshotOffset);
    // A gesture that began over a field leaves no glide while it is harvesting or the field tap
    // still holds. OnFrame drops the first condition when the camera passes a limit.
    const bool harvesting = _startedOverField && (CollectingVegetables || TappingOverField);
    if (!harvesting && !SwipingConveyor) {
        _currentSpeed += ScrollGesture::ReleaseSpeed(travel, finger.age, rest, minimalFingerAgeToStop,
                                                     lastSnapshotOffset, speedMultiplier);
    }
}

void StageScroll::OnFrame(float dt) {
    Engine::Camera* scroll = ScrollCamera();
    if (scroll == nullptr) {
        return;
    }
    Engine::Node& camera = scroll->GetNode();
    Engine::Vector3 local = camera.LocalPosition();
    // The sign comes from the last finger direction, since the speed itself is not negative: speed
    // 10 going Down over 0.02 s moves the camera by -0.2.
    const float y = local.y + _currentSpeed * dt * static_cast<float>(_scrollDirection);
    // Tested on the unclamped value, as the clamped one would not show that the limit was passed.
    if (y < scrollAreaBottomY || y > scrollAreaTopY) {
        _startedOverField = false;
    }
    const float clamped = ScrollGesture::ClampLowerFirst(y, scrollAreaBottomY, scrollAreaTopY);
    if (clamped != local.y) {
        local.y = clamped;
        camera.SetLocalPosition(local);
    }
    // The loss is linear and stops at 0, so the glide cannot reverse: speed 10 with a decrement of
    // 20 lasts about half a second.
    _currentSpeed = std::fmax(0.0f, _currentSpeed - dt * speedDecrement);
}

}  // namespace Interface
