/*
 * Checks the speed that porters share through Worker's static methods, inside a ready GameSession.
 * Two remote settings, the maximum and the number of upgrades, decide how far and in how many
 * calls the speed climbs from 1.0. The tests set them or keep the session's own values, then read
 * the outcome back through Worker and the save.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "game/GameSession.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Worker.h"

namespace Gameplay::Farm {
namespace {

struct WorkerSpeedTest : ::testing::Test {
    GameTests::GameSession game;
    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }
    static int UpgradesUntilMaxed() {
        int count = 0;
        // The cap of 1000 turns an endless climb into a wrong count, as the largest expected one
        // is 13.
        while (!Worker::IsSpeedMaxed() && count < 1000) {
            Worker::UpgradeWorkSpeed();
            ++count;
        }
        return count;
    }
};

TEST_F(WorkerSpeedTest, TheNumberOfUpgradesIsTheSettingAndTheSpeedEndsAtTheMaximum) {
    for (const auto& [max, upgrades] :
         {std::tuple{2.0f, 10}, {4.0f, 9}, {2.0f, 6}, {3.0f, 7}, {1.5f, 3}, {5.0f, 13}, {2.0f, 1}}) {
        SDK::RemoteConfig::MaxPortersSpeed.SetValue(max);
        SDK::RemoteConfig::PortersUpgrades.SetValue(upgrades);
        // The speed carries over between rows: the 4.0 left by the second would already exceed the
        // third's maximum of 2.0.
        Worker::SetSpeed(1.0f);
        EXPECT_EQ(UpgradesUntilMaxed(), upgrades) << max << " " << upgrades;
        EXPECT_FLOAT_EQ(Worker::Speed(), max);
        EXPECT_FLOAT_EQ(Worker::UpgradesProgress(), 1.0f);
        // A caller that does not check cannot push past the maximum.
        Worker::UpgradeWorkSpeed();
        EXPECT_FLOAT_EQ(Worker::Speed(), max);
    }
}

TEST_F(WorkerSpeedTest, NoUpgradesMeansAlreadyAtTheMaximum) {
    SDK::RemoteConfig::PortersUpgrades.SetValue(0);
    EXPECT_TRUE(Worker::IsSpeedMaxed());
    Worker::UpgradeWorkSpeed();
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.0f);
}

TEST_F(WorkerSpeedTest, TheSpeedIsSavedPerLocationAndEveryChangeIsHeard) {
    int heard = 0;
    auto subscription = Worker::OnSpeedChange.Subscribe([&] { ++heard; });
    Worker::UpgradeWorkSpeed();
    EXPECT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.1f);
    // The fallback 0.0 differs from the expected speed, so an unsaved value cannot pass.
    EXPECT_FLOAT_EQ(Core::Modules::SaveModule::LoadValue<float>("workers_speed", 0.0f, false), 1.1f);
    Core::Modules::SaveModule::SetCurrentLocation(1);
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.0f);
}

}  // namespace
}  // namespace Gameplay::Farm
