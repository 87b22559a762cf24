#pragma once

#include "engine/math/Vector3.h"

namespace Interface {

// The values the interface animates with, read where they live: the configuration asset and the camera
// module; the content's usual values when a module is not registered (tests of a lone screen).
class InterfaceSettings {
public:
    static constexpr float kDefaultUiAnimationTime = 0.3f;
    static constexpr float kDefaultModalBackdropAlpha = 0.55f;

    static float UiAnimationTime();
    static float ModalBackdropAlpha();
    // The scale a screen opens to on this device.
    static Engine::Vector3 TargetScale();
    // Half the main view's height in world units; 0 without a camera module.
    static float OrthographicSize();
};

}  // namespace Interface
