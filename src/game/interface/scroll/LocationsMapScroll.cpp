/*
 * Shifts the list's upper limit at start, down by the camera module's height offset and up by the
 * anchor's notch height; both edits are relative, so running them twice would shift it twice.
 */
#include "game/interface/scroll/LocationsMapScroll.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/CameraSettingsModule.h"

namespace Interface {

void LocationsMapScroll::OnStart() {
    const auto* cameraSettings = Core::Game::TryGet<Core::Modules::CameraSettingsModule>();
    if (cameraSettings == nullptr) {
        Engine::Log::Warning("LocationsMapScroll: no camera module, the map keeps its limits");
        return;
    }
    scrollAreaLimitBottomY -= cameraSettings->HeightOffset;
    if (const InterfacePosition* anchor = container.Get()) {
        scrollAreaLimitBottomY += anchor->notchHeight;
    }
}

}  // namespace Interface
