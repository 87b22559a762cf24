/*
 * Checks the farm's figures level by level: capacity, loading, speed, transport, workers and truck
 * times. The fixture first builds the economy from the shipped tables and remote values, and each
 * FarmMath then reads that shared state and the save. Some tests change a remote value, a booster
 * or the save and look at the figures again, at times through the same object and at times through
 * one made after the change.
 */
#include "game/core/economy/FarmMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/economy/BoostedMath.h"
#include "game/economy/EconomyGame.h"

namespace Core::Economy {
namespace {

using Gameplay::Managers::ManagerBoosterType;
using Modules::SaveModule;
using BoostedFarmMath = EconomyTests::BoostedMath<FarmMath>;

struct FarmMathTest : ::testing::Test {
    EconomyTests::EconomyGame game;
};

TEST_F(FarmMathTest, TheFarmAtLevelOneAsShipped) {
    FarmMath farm;
    EXPECT_EQ(farm.Level(), 1);
    EXPECT_EQ(farm.MaxLevel(), 800);
    EXPECT_EQ(farm.Capacity(), 400.0);
    EXPECT_EQ(farm.LoadingTime(), 4.0f);
    // 400 of capacity over 4 seconds; the cartons below likewise load 50 over 4 seconds, 12.5 per
    // second.
    EXPECT_EQ(farm.LoadingPerSecond(), 100.0);
    EXPECT_EQ(farm.CartonCapacity(), 50.0);
    EXPECT_EQ(farm.CartonLoadingPerSecond(), 12.5);
    EXPECT_EQ(farm.GetUpgradePrice(1), 150.0);
    EXPECT_EQ(farm.RealSpeedMultiplier(), 1.0f);
    EXPECT_FALSE(farm.IsLoadingBoosterActive());
    EXPECT_FALSE(farm.IsSpeedBoosterActive());
    EXPECT_FALSE(farm.IsCartonLoadingBoosterActive());
    EXPECT_FALSE(farm.IsCapacityBoosterActive());
    EXPECT_EQ(&farm.Currency(), game.currency->SoftCurrencies("coins"));
    EXPECT_EQ(farm.RewardsHandler().NextRewardLevel(), 10);
}

TEST_F(FarmMathTest, LoadingPerSecondIsRoundedToCentsWithHalvesToEven) {
    // 0.125, 0.375 and 0.625 are exact in binary and so are true halves: 12.5 goes to 12, 37.5 to
    // 38 and 62.5 to 62. 1.005 is stored slightly below its decimal value, so it is no half and
    // goes down to 1.0.
    for (const auto& [value, rounded] : {std::pair{0.125, 0.12},
                                         {0.375, 0.38},
                                         {0.625, 0.62},
                                         {2.5, 2.5},
                                         {1.005, 1.0},
                                         {38.684719, 38.68},
                                         {-0.125, -0.12}}) {
        EXPECT_EQ(FarmMath::RoundToCents(value), rounded) << value;
    }
    // Amounts too large to carry cents, and the infinities, are left alone.
    EXPECT_EQ(FarmMath::RoundToCents(1.2345678901234567e20), 1.2345678901234567e20);
    EXPECT_EQ(FarmMath::RoundToCents(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());

    // Half a coin of capacity over the 4-second loading is 0.125 per second.
    SDK::RemoteConfig::FarmParams.SetValue(
        R"({"baseTractorCapacity": 0.5, "baseUpgradePrice": 150, "parameters": {"1": {"growthRate": 3}}})");
    // The new text only reaches the tables through a rebuild. Level 2 then holds 0.5 * 3 = 1.5,
    // which over 4 seconds is 0.375 and rounds to 0.38.
    EconomyTests::EconomyGame::RebuildEconomy();
    FarmMath farm;
    EXPECT_EQ(farm.GetLoadingPerSecond(1), 0.12);
    EXPECT_EQ(farm.GetLoadingPerSecond(2), 0.38);
}

TEST_F(FarmMathTest, LoadingBoostersShortenTheLoadingAndTheTruckArrival) {
    BoostedFarmMath farm;
    // The booster divides times: 4 s / 4 = 1 s for tractor and cartons, and 2.5 s / 4 = 0.625 s
    // for the truck.
    farm.boosters[ManagerBoosterType::FasterLoading] = 4.0f;
    EXPECT_TRUE(farm.IsLoadingBoosterActive());
    EXPECT_EQ(farm.LoadingTime(), 1.0f);
    EXPECT_EQ(farm.LoadingPerSecond(), 400.0);
    EXPECT_TRUE(farm.IsCartonLoadingBoosterActive());
    EXPECT_EQ(farm.CartonLoadingTime(), 1.0f);
    EXPECT_EQ(farm.TruckArrivalTime(), 0.625f);

    farm.boosters[ManagerBoosterType::IncreaseCartonCapacity] = 2.0f;
    EXPECT_TRUE(farm.IsCapacityBoosterActive());
    EXPECT_EQ(farm.CartonCapacity(), 100.0);
    // Both boosters count here: twice the capacity, 100, in a quarter of the time, 1 second.
    EXPECT_EQ(farm.CartonLoadingPerSecond(), 100.0);
}

TEST_F(FarmMathTest, ADrivingBoosterNeverSlowsTheTractor) {
    BoostedFarmMath farm;
    // The real multiplier is 0.7 of the booster but at least 1: 1.2 gives 0.84 and is raised to 1,
    // while 1.5 gives 1.05. A booster held at 1 also counts as inactive.
    for (const auto& [fake, real] :
         {std::pair{1.0f, 1.0f}, {1.2f, 1.0f}, {1.5f, 1.05f}, {2.5f, 1.75f}, {4.0f, 2.8f}}) {
        farm.boosters[ManagerBoosterType::IncreaseDrivingSpeed] = fake;
        EXPECT_FLOAT_EQ(farm.RealSpeedMultiplier(), real) << "booster " << fake;
        EXPECT_EQ(farm.IsSpeedBoosterActive(), real > 1.0f) << "booster " << fake;
    }
}

TEST_F(FarmMathTest, TheSpeedRateAccumulatesInSinglePrecision) {
    FarmMath farm;
    EXPECT_EQ(farm.GetSpeedRate(1), 0.5f);
    EXPECT_NEAR(farm.GetSpeedRate(101), 1.4999990f, 1e-6f);
    // 799 steps of 0.01 on top of 0.5 make 8.49 exactly; the extra 0.000099 is float error piled
    // up step by step. Computing it with one multiplication, or in double, would miss the
    // tolerance.
    EXPECT_NEAR(farm.GetSpeedRate(800), 8.490099f, 1e-5f);
    EXPECT_EQ(farm.GetSpeedPerUnit(1), 5.0f);
    EXPECT_FLOAT_EQ(farm.GetSpeedPerUnit(2), 5.012f);
    EXPECT_NEAR(farm.GetSpeedPerUnit(800), 14.588120f, 1e-5f);
}

TEST_F(FarmMathTest, WithoutAPositiveFrequencyTheSpeedStaysAtItsBase) {
    for (const int frequency : {0, -1}) {
        // A frequency is the number of levels between two steps, so 0 must not end up as a divisor
        // and a negative one must not lower the speed.
        SDK::RemoteConfig::FrequencyOfTractorParamsChange.SetValue(frequency);
        FarmMath farm;
        EXPECT_EQ(farm.GetSpeedRate(1), 0.5f);
        EXPECT_EQ(farm.GetSpeedRate(800), 0.5f);
    }
    SDK::RemoteConfig::FrequencyOfTractorParamsChange.SetValue(10);
    FarmMath farm;
    // With a step every 10 levels, levels 1 to 10 share the base and level 11 is the first to gain
    // 0.01.
    EXPECT_EQ(farm.GetSpeedRate(10), 0.5f);
    EXPECT_FLOAT_EQ(farm.GetSpeedRate(11), 0.51f);
}

TEST_F(FarmMathTest, TransportCountsTheBoughtFieldsOfTheScene) {
    FarmMath farm;
    // The purchase goes straight into the save, and the farm made before it must still see it.
    // With more fields bought, the rate falls.
    EconomyTests::EconomyGame::Buy(0);
    EXPECT_NEAR(farm.TransportPerSecond(), 38.68, 0.005);
    EconomyTests::EconomyGame::Buy(1);
    EconomyTests::EconomyGame::Buy(2);
    EXPECT_NEAR(farm.TransportPerSecond(), 22.81, 0.005);
    // Fields of another location do not count.
    SaveModule::SetCurrentLocation(1);
    EconomyTests::EconomyGame::Buy(0);
    EXPECT_NEAR(farm.GetTransportPerSecond(1), 38.68, 0.005);
}

TEST_F(FarmMathTest, WorkersAndTruckTimesByLevel) {
    FarmMath farm;
    struct Case {
        int level, workers;
        double truckTime;
    };
    for (const Case& c : {Case{4, 1, 22.0}, Case{14, 1, 22.0}, Case{15, 2, 10.0}, Case{200, 3, 6.0}}) {
        EXPECT_EQ(farm.GetAmountOfWorkers(c.level), c.workers) << "level " << c.level;
        EXPECT_EQ(farm.GetTruckLoadingTime(c.level), c.truckTime) << "level " << c.level;
        // One truck takes 6 carton capacities and costs its 2.5-second arrival plus the loading
        // time; at level 15 that is capacity * 6 / 12.5.
        EXPECT_EQ(farm.GetTotalLoadingPerSecond(c.level),
                  farm.GetCartonCapacity(c.level) * 6 / (2.5 + c.truckTime))
            << "level " << c.level;
    }
    // The first worker comes at level 4. Without one the loading never ends, and dividing by that
    // infinite time gives a rate of 0 rather than an error.
    for (const int level : {1, 2, 3}) {
        EXPECT_EQ(farm.GetAmountOfWorkers(level), 0);
        EXPECT_EQ(farm.GetTruckLoadingTime(level), std::numeric_limits<double>::infinity());
        EXPECT_EQ(farm.GetTotalLoadingPerSecond(level), 0.0);
    }
}

TEST_F(FarmMathTest, APrestigeResetsTheLevelAndMultipliesTheCapacities) {
    FarmMath farm;
    // Raised first so that the return to level 1 shows. The first prestige multiplies by 4: 400
    // becomes 1600 and 50 becomes 200, while the loading time stays at 4 seconds.
    farm.SetLevel(50);
    EconomyTests::EconomyGame::Prestige();
    EXPECT_EQ(farm.Level(), 1);
    EXPECT_EQ(farm.Capacity(), 1600.0);
    EXPECT_EQ(farm.CartonCapacity(), 200.0);
    EXPECT_EQ(farm.LoadingPerSecond(), 400.0);
}

TEST_F(FarmMathTest, AnEarlierFarmLevelKeyGivesTheDefault) {
    FarmMath farm;
    // Saved without going through the farm, so the refresh below is raised before the level is
    // read. The key speaks for the starting location only: location 1 begins at 1 and keeps its
    // own level.
    SaveModule::SaveValue<int>("tractor_level", 37, false);
    Game::OnEconomyRefresh.Raise();
    EXPECT_EQ(farm.Level(), 37);
    SaveModule::SetCurrentLocation(1);
    EXPECT_EQ(farm.Level(), 1);
    farm.SetLevel(5);
    EXPECT_EQ(farm.Level(), 5);
}

}  // namespace
}  // namespace Core::Economy
