#include "game/core/modules/DeviceScanModule.h"

#include <cstdint>
#include <stdexcept>

#include "engine/app/App.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Modules {
namespace {

// Checks the minimum first, so remote limits given the wrong way round (min > max) still give a value
// rather than undefined behaviour (std::clamp requires min <= max).
double Clamp(double value, double min, double max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// Where value lies between min and max; remote limits that are equal give 0 rather than NaN.
double Term(double value, double min, double max) {
    const double range = max - min;
    return range == 0.0 ? 0.0 : (Clamp(value, min, max) - min) / range;
}

}  // namespace

float DeviceScanModule::GetDeviceRating() {
    Engine::App* app = Game::App();
    if (app == nullptr) {
        throw std::logic_error("The device rating needs the running app's screen and device");
    }
    return GetDeviceRating(app->Screen(), app->Device());
}

float DeviceScanModule::GetDeviceRating(const Engine::ScreenInfo& screen, const Engine::DeviceInfo& device) {
    const double pixels = static_cast<double>(static_cast<std::int64_t>(screen.width) * screen.height);
    const double resolution = Term(pixels, static_cast<int>(SDK::RemoteConfig::DeviceResMin),
                                   static_cast<int>(SDK::RemoteConfig::DeviceResMax));
    const double memory =
        Term(device.systemMemoryMb / 1024.0, static_cast<float>(SDK::RemoteConfig::DeviceRamMin),
             static_cast<int>(SDK::RemoteConfig::DeviceRamMax));
    const double storage =
        Term(device.totalDiskMb / 1024.0, static_cast<float>(SDK::RemoteConfig::DeviceStorageMin),
             static_cast<int>(SDK::RemoteConfig::DeviceStorageMax));
    SDK::AnalyticsManager::forceUpdateProperties = true;
    return static_cast<float>((resolution + memory + storage) / 3.0);
}

}  // namespace Core::Modules
