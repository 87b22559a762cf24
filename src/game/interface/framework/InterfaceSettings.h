#pragma once

#include "engine/math/Vector3.h"

namespace Interface {

// The values the interface animates with, read where they live: the configuration asset and the camera
// module. Until those modules carry them, the content's values stand in.
class InterfaceSettings {
public:
    static constexpr float kDefaultUiAnimationTime = 0.3f;
    static constexpr float kDefaultModalBackdropAlpha = 0.55f;

    static float UiAnimationTime();
    static float ModalBackdropAlpha();
    // The scale a screen opens to on this device.
    static Engine::Vector3 TargetScale();
    // Half the main view's height in world units; 0 while no camera module fits the cameras.
    static float OrthographicSize();
};

}  // namespace Interface
