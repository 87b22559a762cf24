#include "game/core/modules/DeviceScanModule.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/App.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Modules {
namespace {

struct DeviceScanTest : ::testing::Test {
    GameTests::GameTestFolder folder;

    void SetUp() override { SDK::RemoteConfig::InitializeRemoteParams(); }

    static float Rate(int width, int height, int memoryMb, int diskMb) {
        Engine::ScreenInfo screen;
        screen.width = width;
        screen.height = height;
        Engine::DeviceInfo device;
        device.systemMemoryMb = memoryMb;
        device.totalDiskMb = diskMb;
        return DeviceScanModule::GetDeviceRating(screen, device);
    }
};

TEST_F(DeviceScanTest, RatesBetweenTheRemoteLimits) {
    // Defaults: 400000..6000000 pixels, 1..16 GB of memory, 4..512 GB of storage.
    EXPECT_EQ(Rate(480, 800, 1024, 4096), 0.0f);
    EXPECT_EQ(Rate(100, 100, 512, 1024), 0.0f);
    EXPECT_EQ(Rate(2000, 3000, 16384, 524288), 1.0f);
    EXPECT_EQ(Rate(4000, 4000, 65536, 2097152), 1.0f);
    // A quarter of the pixel range, all the memory, none of the storage; the resolution term must not be
    // truncated to 0 by integer division.
    EXPECT_NEAR(Rate(1200, 1500, 32768, 2048), (0.25f + 1.0f + 0.0f) / 3.0f, 1e-6);
}

TEST_F(DeviceScanTest, EqualRemoteLimitsGiveThatTermNothingInsteadOfNaN) {
    SDK::RemoteConfig::DeviceResMin.SetValue(2000000);
    SDK::RemoteConfig::DeviceResMax.SetValue(2000000);
    const float rating = Rate(2000, 3000, 16384, 524288);
    EXPECT_FALSE(std::isnan(rating));
    EXPECT_NEAR(rating, 2.0f / 3.0f, 1e-6);
}

TEST_F(DeviceScanTest, ReadsTheRunningAppsScreenAndDevice) {
    EXPECT_THROW(DeviceScanModule::GetDeviceRating(), std::logic_error);
    SDK::AnalyticsManager::forceUpdateProperties = false;
    Engine::App app;
    Game::SetApp(&app);
    app.SetScreenSize(2000, 3000);
    app.Device().systemMemoryMb = 16384;
    app.Device().totalDiskMb = 524288;
    EXPECT_EQ(DeviceScanModule::GetDeviceRating(), 1.0f);
    EXPECT_TRUE(SDK::AnalyticsManager::forceUpdateProperties);  // the new rating goes out with the properties
}

}  // namespace
}  // namespace Core::Modules
