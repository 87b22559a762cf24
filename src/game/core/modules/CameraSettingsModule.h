#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// Fits the cameras to the screen and classes the device.
class CameraSettingsModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "CameraSettingsModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
