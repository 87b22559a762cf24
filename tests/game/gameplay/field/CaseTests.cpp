/*
 * Checks how a crate keeps its coins and vegetable count together, first in the bare VegetableSet
 * arithmetic and then on the crates of a running game. Priced vegetables from the shared pool go
 * into a crate, and its totals, label, event and renderers are read back. The last two tests rest
 * on the save, which decides what a crate holds after a location change or a relaunch.
 */
#include "game/gameplay/farm/field/Case.h"

#include <gtest/gtest.h>

#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/VegetableSet.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/Vegetable.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

TEST(VegetableSetTest, SubtractTakesTheSameShareOfTheVegetables) {
    VegetableSet set{9.0, 3.0};
    // 3 of 9 coins is a third, so a third of the 3 vegetables goes with them.
    const VegetableSet taken = set.Subtract(3.0);
    EXPECT_EQ(set, (VegetableSet{6.0, 2.0}));
    EXPECT_EQ(taken, (VegetableSet{3.0, 1.0}));
    // Asking for 10 gives no more than the 6 coins left.
    EXPECT_EQ(set.GetAvailableCoins(10.0), 6.0);
    EXPECT_FALSE(set.IsEmpty());
    EXPECT_TRUE((VegetableSet{}).IsEmpty());
}

struct CaseTest : ::testing::Test {
    GameTests::GameSession game;
    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }
    Case& Crate(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number))->VegetableCase();
    }
    static Core::Pool<Vegetable>& Pool() {
        return Core::Game::Get<Core::Modules::PoolModule>()->VegetablesPool();
    }
    // A vegetable out of the pool, priced as a harvest would price it.
    static Vegetable& Harvested(double coins) {
        Vegetable& vegetable = *Pool().Get();
        vegetable.SetCoins(coins);
        return vegetable;
    }
};

TEST_F(CaseTest, RendererIShowsWhileTheCountExceedsI) {
    Case& crate = Crate(0);
    ASSERT_EQ(crate.vegetablesRenderers.size(), 3u);
    // The comparison is strict: 2.5 exceeds 0, 1 and 2 and shows three, while 2.0 does not exceed
    // 2 and shows two.
    for (const auto& [count, shown] : {std::pair{2.5, 3}, {2.0, 2}, {0.0, 0}}) {
        crate.SetVegetables(count);
        crate.RefreshVisibility();
        int active = 0;
        for (const auto& renderer : crate.vegetablesRenderers) {
            active += renderer->GetNode().ActiveFlag() ? 1 : 0;
        }
        EXPECT_EQ(active, shown) << count;
    }
}

TEST_F(CaseTest, AVegetableAddsItsCoinsAndIsHeard) {
    Case& crate = Crate(0);
    // No count is negative, so -1 would show that the event never came.
    double heard = -1.0;
    crate.OnVegetableAdded.Add([&](double count) { heard = count; });
    Vegetable& first = Harvested(10.0);
    crate.AddVegetable(first);
    crate.AddVegetable(Harvested(5.0));
    EXPECT_EQ(heard, 2.0);
    // Both went back to the pool.
    EXPECT_TRUE(first.IsInCase());
    EXPECT_FALSE(first.GetNode().ActiveFlag());
    EXPECT_EQ(Pool().ActiveCount(), 0u);
    EXPECT_EQ(crate.Coins(), 15.0);
    EXPECT_EQ(crate.coins->text, "<sprite=0>15");
    // 5 of 15 coins is a third, so the count falls from 2 to about 1.33 and need not stay whole.
    crate.Subtract(5.0);
    EXPECT_DOUBLE_EQ(crate.Vegetables(), 2.0 * (1.0 - 5.0 / 15.0));
}

TEST_F(CaseTest, TheOlderRecordIsConvertedOnceAndASavedKeyBlocksIt) {
    Case& crate = Crate(1);
    // A first start wrote zeros, and that key blocks a record that turns up later.
    EXPECT_TRUE(SaveModule::LocalKeyExists("case_1_coins"));
    SaveModule::SaveValue("case_1_vegetables", VegetableSet{40.0, 4.0}, false);
    crate.ConvertOldRecord();
    EXPECT_EQ(crate.Coins(), 0.0);

    // Another location's older record is converted when the player lands there.
    SaveModule::SaveNLocationValue(1, "case_1_vegetables", VegetableSet{30.0, 3.0});
    // The location is set before the event is raised, because the crate reads its record under the
    // current one.
    SaveModule::SetCurrentLocation(1);
    Core::Game::OnLocationChange.Raise();
    EXPECT_EQ(crate.Coins(), 30.0);
    EXPECT_EQ(crate.Vegetables(), 3.0);
    // A second conversion would bring back the 30 coins of the older record.
    crate.SetCoins(7.0);
    Core::Game::OnLocationChange.Raise();
    EXPECT_EQ(crate.Coins(), 7.0);
}

TEST_F(CaseTest, ARelaunchKeepsTheCrate) {
    Crate(2).AddVegetable(Harvested(12.0));
    // Written out before the launch, so that the next run has the crate's record to load.
    SaveModule::SyncMemoryFile();
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_EQ(Crate(2).Coins(), 12.0);
    EXPECT_EQ(Crate(2).Vegetables(), 1.0);
}

}  // namespace
}  // namespace Gameplay::Farm
