/*
 * Checks a single field's prices, seeds, income and level, and how they follow boosters, prestige,
 * location and the remote values. A FieldMath is bound to a field of the scene and takes its row
 * of the balance tables from that field's number. Objects made before a prestige or a change of
 * location are read again afterwards, since their figures must follow without being rebuilt.
 */
#include "game/core/economy/FieldMath.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/economy/BoostedMath.h"
#include "game/economy/EconomyGame.h"

namespace Core::Economy {
namespace {

using Gameplay::Managers::ManagerBoosterType;
using Modules::SaveModule;
using BoostedFieldMath = EconomyTests::BoostedMath<FieldMath>;

struct FieldMathTest : ::testing::Test {
    EconomyTests::EconomyGame game;
};

TEST_F(FieldMathTest, TheFirstFieldAtPrestigeOneAsShipped) {
    FieldMath field(&game.Field(0));
    EXPECT_EQ(field.Level(), 1);
    EXPECT_EQ(field.VegetablePrice(), 10.0);
    EXPECT_EQ(field.GetVegetablePrice(2), 10.0 * static_cast<double>(1.1f));
    EXPECT_EQ(field.Seeds(), 5);
    // Crops are price times seeds, 10 * 5 = 50, and the income spreads them over 8 seconds: 50 / 8
    // = 6.25. In vegetables that is 5 / 8 = 0.625 per second.
    EXPECT_EQ(field.Crops(), 50.0);
    EXPECT_EQ(field.WorkSpeed(), 6.25);
    EXPECT_EQ(field.GetVegetablesPerSecond(1), 0.625f);
    EXPECT_EQ(field.GetUpgradePrice(1), 20.0);
    EXPECT_EQ(field.MaxLevel(), 600);
    EXPECT_EQ(&field.Currency(), game.currency->SoftCurrencies("coins"));
    EXPECT_EQ(field.Name(), "field_0");
    EXPECT_FALSE(field.IsVegetablePriceMultiplierActive());
}

TEST_F(FieldMathTest, SeedsFollowTheSeedsLevels) {
    FieldMath field(&game.Field(0));
    // The pairs sit on both sides of a threshold: the seed is gained on the threshold level
    // itself, as at 5, 10 and 400.
    for (const auto& [level, seeds] :
         {std::pair{1, 5}, {4, 5}, {5, 6}, {9, 6}, {10, 7}, {399, 29}, {400, 30}, {600, 30}}) {
        EXPECT_EQ(field.GetSeeds(level), seeds) << "level " << level;
    }
}

TEST_F(FieldMathTest, AMoreCropsBoosterScalesPriceCropsAndWorkSpeedAtOnce) {
    BoostedFieldMath field(&game.Field(0));
    const double plainSpeed = field.CalculateWorkSpeed(30);
    field.boosters[ManagerBoosterType::MoreCrops] = 5.0f;
    EXPECT_TRUE(field.IsVegetablePriceMultiplierActive());
    // The booster enters once, through the price: 10 * 5 = 50, then 50 * 5 seeds = 250 and 250 / 8
    // = 31.25. Applying it again to crops or income would count it twice.
    EXPECT_EQ(field.VegetablePrice(), 50.0);
    EXPECT_EQ(field.Crops(), 250.0);
    EXPECT_EQ(field.WorkSpeed(), 31.25);
    EXPECT_DOUBLE_EQ(field.CalculateWorkSpeed(30), 5 * plainSpeed);
    // The upgrade price does not follow the crops.
    EXPECT_EQ(field.GetUpgradePrice(1), 20.0);

    field.boosters[ManagerBoosterType::UpgradesDiscount] = 0.3f;
    // The discount is the share still to be paid, not the share taken off: 0.3 leaves 30 percent
    // of the price.
    EXPECT_EQ(field.GetUpgradePrice(1), 20.0 * static_cast<double>(0.3f));
    EXPECT_TRUE(field.IsDiscountActive());
}

TEST_F(FieldMathTest, PurchasePricesFollowTheCurrentLocation) {
    FieldMath first(&game.Field(0));
    FieldMath second(&game.Field(1));
    EXPECT_EQ(first.CoinsPurchasePrice(), 1.0);
    EXPECT_EQ(first.DiamondsPurchasePrice(), 0.0);
    EXPECT_EQ(second.CoinsPurchasePrice(), 2200.0);
    EXPECT_EQ(second.DiamondsPurchasePrice(), 30.0);
    // No new objects are made: the same field must show the price of whichever location is
    // current.
    SaveModule::SetCurrentLocation(1);
    EXPECT_EQ(first.CoinsPurchasePrice(), 4100000000.0);
    EXPECT_EQ(first.DiamondsPurchasePrice(), 40.0);
}

TEST_F(FieldMathTest, PricesFollowThePrestigeOnEveryEconomyRefresh) {
    FieldMath field(&game.Field(0));
    field.SetLevel(20);
    const double before = field.VegetablePrice();
    EconomyTests::EconomyGame::Prestige();
    EXPECT_EQ(field.Level(), 1);
    EXPECT_EQ(field.VegetablePrice(), 40.0);
    // The first prestige multiplies prices by 4 at every level, so level 20 is compared with its
    // own earlier price, not with level 1.
    EXPECT_DOUBLE_EQ(field.GetVegetablePrice(20), 4 * before);
}

TEST_F(FieldMathTest, LegacyPricingTakesAnyFieldAndMultiplierUntilTheNextRefresh) {
    FieldMath field(&game.Field(0));
    // Although the object belongs to field 0, it now holds field 1's prices: 1100 * 3 = 3300.
    // Income follows the same override until the refresh puts field 0's price of 10 back.
    field.RecalculateVegetablePrices(1, 3.0f);
    EXPECT_EQ(field.VegetablePrice(), 3300.0);
    EXPECT_EQ(field.WorkSpeed(), FieldMath::BaseWorkSpeed(1, 3.0f, 1));
    EXPECT_EQ(field.CalculateWorkSpeed(160), FieldMath::BaseWorkSpeed(1, 3.0f, 160));
    Game::OnEconomyRefresh.Raise();
    EXPECT_EQ(field.VegetablePrice(), 10.0);
}

TEST_F(FieldMathTest, LegacyIncomeKeepsTheCapTheTablesWereBuiltWith) {
    const int cap = SDK::RemoteConfig::MaxFieldLevel.Value();
    const double atCap = FieldMath::BaseWorkSpeed(0, 1.0f, cap);
    EXPECT_LT(FieldMath::BaseWorkSpeed(0, 1.0f, 100), atCap);
    // A fetch after the tables were built moves the remote cap but not the tables'.
    for (const int fetched : {100, cap + 300}) {
        SDK::RemoteConfig::MaxFieldLevel.SetValue(fetched);
        EXPECT_EQ(FieldMath::BaseWorkSpeed(0, 1.0f, cap), atCap) << fetched;
        EXPECT_EQ(FieldMath::BaseWorkSpeed(0, 1.0f, cap + 300), atCap) << fetched;
    }
    // The remote values are shared by the whole program, so the old cap is put back.
    SDK::RemoteConfig::MaxFieldLevel.SetValue(cap);
}

TEST_F(FieldMathTest, AMissingFieldStandsForTheScenesFirstField) {
    // The number 7 shows that the fallback takes the first field in the list, not the one numbered
    // 0. A reference whose node was destroyed must act like a null one.
    game.Field(0).number = 7;
    const Engine::Ref<Gameplay::Farm::Field> third(&game.Field(3));
    game.scene.Destroy(third->GetNode());
    FieldMath destroyed(third);
    FieldMath none(nullptr);
    EXPECT_EQ(destroyed.Number(), 7);
    EXPECT_EQ(none.LevelSaveKey(), "field_7_level");
    EXPECT_EQ(none.VegetablePrice(), FieldMath(&game.Field(0)).VegetablePrice());
}

TEST_F(FieldMathTest, LevelsAreKeptPerFieldAndLocation) {
    FieldMath first(&game.Field(0));
    FieldMath third(&game.Field(2));
    // Upgrade adds levels, so 1 + 4 = 5 is saved under a key made of the location and the field.
    third.Upgrade(4);
    EXPECT_EQ(first.Level(), 1);
    EXPECT_EQ(SaveModule::SaveFile().MemoryFile().Load<int>("L_0field_2_level"), 5);
    first.SetUpgradeMethod(UpgradeMethod::Ten);
    // The upgrade method, unlike the level, has one key for all fields: setting it on one changes
    // what another returns.
    EXPECT_EQ(third.GetUpgradeMethod(), UpgradeMethod::Ten);
    EXPECT_EQ(SaveModule::SaveFile().MemoryFile().Load<UpgradeMethod>("fields_upgrade_method"),
              UpgradeMethod::Ten);
}

TEST_F(FieldMathTest, AFieldBeyondTheBalanceTablesIsAnError) {
    // The tables hold 12 fields, numbered 0 to 11, so 12 is the first number without a row. The
    // constructor throws instead of borrowing another row's prices.
    game.Field(0).number = 12;
    EXPECT_THROW(FieldMath{&game.Field(0)}, std::out_of_range);
}

}  // namespace
}  // namespace Core::Economy
