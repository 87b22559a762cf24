#pragma once

#include <string>

namespace Engine {

// Facts about the device and the installed application that the game reads or reports.
struct DeviceInfo {
    std::string model = "Desktop";
    std::string operatingSystem = "Linux";
    int apiLevel = 0;
    int systemMemoryMb = 8192;
    int totalDiskMb = 65536;
    std::string uniqueIdentifier = "desktop";
    std::string deviceLanguage = "en";
    std::string appVersion = "1.0.0";
    std::string appIdentifier = "com.quillo.farm";
    bool developmentBuild = false;
    bool androidStore = false;
    // What the analytics start-up event reports. Names are the platform's; -1 stands for unknown.
    float batteryLevel = -1.0f;
    std::string batteryStatus = "Unknown";
    std::string deviceName = "Desktop";
    std::string deviceType = "Desktop";
    int graphicsDeviceId = 0;
    std::string graphicsDeviceName = "Unknown";
    std::string graphicsDeviceType = "Unknown";
    int graphicsMemoryMb = 0;
    int processorCount = 1;
    int processorFrequencyMhz = 0;
    std::string processorType = "Unknown";
};

}  // namespace Engine
