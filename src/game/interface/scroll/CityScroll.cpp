/*
 * Turns finger movement into movement of this component's node, clamped so that the camera's view
 * stays within the scroll area. OnCreate centres the node and subscribes to finger updates, and
 * each update ends in FingerHeld. The half sizes come from the camera settings module at every
 * step, so a changed view size takes effect on the next update.
 */
#include "game/interface/scroll/CityScroll.h"

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/modules/CameraSettingsModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/utils/FingerExtensions.h"

namespace Interface {

void CityScroll::OnCreate() {
    CenterOnArea();
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    // The callback holds a Ref instead of this, so an update arriving after the component is
    // destroyed does nothing.
    Engine::Ref<CityScroll> self(this);
    _held = app->Touch().OnFingerUpdate.Subscribe([self](Engine::Finger& f) {
        if (self) {
            self->FingerHeld(f);
        }
    });
}

float CityScroll::HalfCameraHeight() const {
    const auto* cameraSettings = Core::Game::TryGet<Core::Modules::CameraSettingsModule>();
    // Without the module the half size is 0, and the clamp then keeps only the camera's centre
    // inside the area.
    return cameraSettings != nullptr ? cameraSettings->GetScreenHeightInUnits() / 2.0f : 0.0f;
}

float CityScroll::HalfCameraWidth() const {
    const auto* cameraSettings = Core::Game::TryGet<Core::Modules::CameraSettingsModule>();
    return cameraSettings != nullptr ? cameraSettings->GetScreenWidthInUnits() / 2.0f : 0.0f;
}

void CityScroll::CenterOnArea() {
    const Engine::TapBox* area = scrollArea.Get();
    if (area == nullptr) {
        return;
    }
    const Engine::Rect bounds = area->Bounds();
    GetNode().SetLocalPosition({bounds.Center().x, bounds.Center().y, kCameraZ});
}

void CityScroll::FingerHeld(Engine::Finger& finger) {
    const auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (module != nullptr && module->IsAnyScreenOpened()) {
        return;
    }
    const Engine::TapBox* area = scrollArea.Get();
    const auto* references = Core::Game::References();
    const Engine::Camera* main = references != nullptr ? references->mainCamera.Get() : nullptr;
    if (area == nullptr || main == nullptr) {
        return;
    }
    const Engine::Vector3 d =
        Utils::Extensions::FingerExtensions::GetLastWorldDelta2D(finger, GetNode(), *main);
    const float halfWidth = HalfCameraWidth();
    const float halfHeight = HalfCameraHeight();
    const Engine::Rect bounds = area->Bounds();
    const Engine::Vector3 local = GetNode().LocalPosition();
    // Min first, then max: an area narrower than the view leaves its right and top edges on the view's.
    float x = local.x - d.x;
    // The delta was subtracted, so the city follows the finger. With an area from 0 to 20 and a
    // half width of 5, an x of 3 would show -2 at the left, so it becomes 5.
    if (bounds.min.x > x - halfWidth) {
        x = bounds.min.x + halfWidth;
    }
    if (bounds.max.x < x + halfWidth) {
        x = bounds.max.x - halfWidth;
    }
    float y = local.y - d.y;
    if (bounds.min.y > y - halfHeight) {
        y = bounds.min.y + halfHeight;
    }
    if (bounds.max.y < y + halfHeight) {
        y = bounds.max.y - halfHeight;
    }
    // Only x and y are clamped and written; the depth stays as it was.
    GetNode().SetLocalPosition({x, y, local.z});
}

}  // namespace Interface
