/*
 * Pins the numbers of a single shop, its income, raw materials, shelves, prices and reward
 * milestones, to the shipped balance values. The fixture builds an EconomyGame for each test, and
 * the test then makes a ShopMath from an index and a key. Levels are moved with Upgrade or
 * SetLevel and read back through the shop, and in one test from the save file as well.
 */
#include "game/core/economy/ShopMath.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/economy/EconomyGame.h"

namespace Core::Economy {
namespace {

using Modules::SaveModule;

struct ShopMathTest : ::testing::Test {
    EconomyTests::EconomyGame game;
};

TEST_F(ShopMathTest, TheFirstShopAsShipped) {
    ShopMath shop(0, "bakery");
    EXPECT_EQ(shop.Level(), 1);
    EXPECT_EQ(shop.Income(), 1.0);
    // The rate is a float widened to double, so exact equality holds for 1.07f but would fail for
    // the double literal 1.07.
    EXPECT_EQ(shop.GetIncome(2), static_cast<double>(1.07f));
    EXPECT_EQ(shop.RawMaterials(), 2.0f);
    EXPECT_EQ(shop.GetUpgradePrice(1), 5.0);
    EXPECT_EQ(shop.MaxLevel(), 600);
    EXPECT_EQ(&shop.Currency(), game.currency->SoftCurrencies("dollars"));
    EXPECT_EQ(shop.Name(), "shop_bakery");
    EXPECT_FALSE(shop.IsDiscountActive());
    // A shelf arrives with the threshold level itself: 49 still has one and 50 has two.
    for (const auto& [level, shelves] :
         {std::pair{1, 1}, {49, 1}, {50, 2}, {199, 2}, {200, 3}, {350, 4}, {600, 4}}) {
        EXPECT_EQ(shop.GetShelves(level), shelves) << "level " << level;
    }
}

TEST_F(ShopMathTest, RawMaterialsStepEveryFrequencyLevels) {
    // The materials gain 0.2 at each multiple of 8 levels: 7 has had no step, 15 one, and 16 two,
    // so 2.0 + 2 x 0.2 = 2.4.
    for (const auto& [level, materials] :
         {std::pair{1, 2.0f}, {7, 2.0f}, {8, 2.2f}, {15, 2.2f}, {16, 2.4f}}) {
        EXPECT_FLOAT_EQ(ShopMath::CalculateRawMaterials(level), materials) << "level " << level;
    }
    // A frequency of 0 or less would divide into infinitely many steps: the materials stay at the base.
    for (const int frequency : {0, -8}) {
        SDK::RemoteConfig::FrequencyOfRawMaterialsChange.SetValue(frequency);
        EXPECT_EQ(ShopMath::CalculateRawMaterials(1), 2.0f);
        EXPECT_EQ(ShopMath::CalculateRawMaterials(600), 2.0f);
    }
}

TEST_F(ShopMathTest, LevelsAreGlobalAndIncomeIgnoresThePrestige) {
    ShopMath shop(0, "bakery");
    shop.Upgrade(9);
    const double income = shop.Income();
    EconomyTests::EconomyGame::Prestige();
    SaveModule::SetCurrentLocation(1);
    Game::OnEconomyRefresh.Raise();
    EXPECT_EQ(shop.Level(), 10);
    EXPECT_EQ(shop.Income(), income);
    // The key has no location prefix, which is why the level outlives the move to location 1.
    EXPECT_EQ(SaveModule::SaveFile().MemoryFile().Load<int>("bakery_level"), 10);
}

TEST_F(ShopMathTest, TheMilestonesAreTheShelfLevels) {
    ShopMath shop(0, "bakery");
    // The search looks strictly past the current level: at 50 the answer is 200, and 0 means that
    // no milestone is left.
    for (const auto& [level, next] : {std::pair{1, 50}, {50, 200}, {200, 350}, {350, 0}}) {
        shop.SetLevel(level);
        EXPECT_EQ(shop.RewardsHandler().NextRewardLevel(), next) << "level " << level;
    }
    EXPECT_FALSE(shop.RewardsHandler().HasAnyRewardsLeft());
}

TEST_F(ShopMathTest, AShopBeyondTheBalanceTablesIsAnError) {
    // Indices start at 0, so 15 asks for a sixteenth shop.
    EXPECT_THROW(ShopMath(15, "nowhere"), std::out_of_range);
}

}  // namespace
}  // namespace Core::Economy
