#pragma once

#include "engine/app/DeviceInfo.h"
#include "engine/app/ScreenInfo.h"

namespace Core::Modules {

// Rates the device between 0 and 1 from its resolution, memory and storage, for analytics.
class DeviceScanModule {
public:
    // The running app's screen and device.
    static float GetDeviceRating();
    static float GetDeviceRating(const Engine::ScreenInfo& screen, const Engine::DeviceInfo& device);
};

}  // namespace Core::Modules
