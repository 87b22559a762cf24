/*
 * Exercises porters inside a running store: when one is for sale, what survives a prestige, which
 * carton it picks, how long it walks and how three work side by side. The fixture reaches the
 * game's own workers, field and belt through shared references, so what a helper changes is what
 * the porters themselves see. Tests that buy a porter call UnlockPorters first, because the offer
 * depends on the level of field 0.
 */
#include "game/gameplay/farm/Worker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/core/economy/FieldMath.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/store/StoreGame.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace StoreTests {
namespace {

using Core::Modules::SaveModule;
using Gameplay::Farm::Carton;
using Gameplay::Farm::Worker;

struct WorkerTest : StoreGame {
    static Worker& Porter(int index) {
        return *Core::Game::References()->workers.at(static_cast<std::size_t>(index))->GetComponent<Worker>();
    }
    static Gameplay::Farm::Field& FirstField() { return *Core::Game::References()->fields.front().Get(); }
    // Past the tutorial (the fixture's save), field 0 bought at the given level.
    static void UnlockPorters(int level = 12) {
        FirstField().PurchaseForCoins();
        FirstField().MathParams()->SetLevel(level);
        FirstField().MathParams()->OnLevelChange.Raise();
    }
    // Depth is left out: two points with matching x and y count as near whatever their z.
    static bool Near(Engine::Vector3 a, Engine::Vector3 b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
    }
    Carton& PlaceCarton(float x, float y) {
        Carton& carton =
            *Core::Game::Get<Core::Modules::PoolModule>()->CartonsPool().Get(Engine::Vector3{x, y, 4.0f});
        // A carton from the pool may have been used before, so its state is reset before it joins
        // the belt.
        carton.ResetProperties();
        Belt().cases.emplace_back(&carton);
        return carton;
    }
};

TEST_F(WorkerTest, APorterIsForSaleOnlyAfterTheTutorialAtFieldLevelTwelveAndAfterThePreviousOne) {
    EXPECT_FALSE(Porter(0).CanPurchase());
    UnlockPorters(11);
    EXPECT_FALSE(Porter(0).CanPurchase());
    UnlockPorters(12);
    EXPECT_TRUE(Porter(0).CanPurchase());
    EXPECT_TRUE(Porter(0).LockedContainer()->ActiveFlag());
    EXPECT_FALSE(Porter(1).CanPurchase());
    EXPECT_FALSE(Porter(1).LockedContainer()->ActiveFlag());

    Porter(0).Purchase();
    EXPECT_TRUE(Porter(0).IsPurchased());
    EXPECT_FALSE(Porter(0).CanPurchase());
    EXPECT_TRUE(Porter(0).activeContainer->ActiveFlag());
    EXPECT_TRUE(Porter(1).CanPurchase());
    EXPECT_TRUE(Porter(1).LockedContainer()->ActiveFlag());

    // Without the tutorial's porter step nothing is for sale, whatever the level.
    SaveModule::SaveValue<int>(Core::Modules::FarmTutorialModule::kProgressIndexKey, 12, false);
    EXPECT_FALSE(Porter(1).CanPurchase());
}

TEST_F(WorkerTest, PrestigeKeepsABoughtPorterButTheSharedSpeedStartsAgain) {
    UnlockPorters();
    Porter(0).Purchase();
    Worker::UpgradeWorkSpeed();
    // Without this, the later check for 1.0 could pass on a speed that had never risen.
    ASSERT_GT(Worker::Speed(), 1.0f);
    Core::Game::SetLocationPrestige(0);
    game.Platform().Frames(2);
    EXPECT_TRUE(Porter(0).IsPurchased());
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.0f);
    EXPECT_TRUE(Porter(0).activeContainer->ActiveFlag());
    EXPECT_TRUE(Porter(0).IsActive());
}

TEST_F(WorkerTest, AnOlderSavesLocationFlagAlsoCountsAsBought) {
    // The key has no trailing _0, unlike the global worker_0_purchased_0 that a purchase leaves
    // behind, and IsPurchased() has to accept either. The number in it is the porter's index, so
    // porter 0 stays unbought.
    SaveModule::SaveValue<bool>("worker_1_purchased", true, false);
    EXPECT_TRUE(Porter(1).IsPurchased());
    EXPECT_FALSE(Porter(0).IsPurchased());
}

TEST_F(WorkerTest, OfTwoCartonsInReachThePorterTakesTheOneFurthestAlong) {
    Worker& porter = Porter(0);
    porter.GetNode().SetPosition({3.6f, 2.55f, 3.0f});
    // Both cartons lie 0.6 from the porter, so distance cannot decide between them and the larger
    // x does.
    Carton& behind = PlaceCarton(3.0f, 2.55f);
    Carton& ahead = PlaceCarton(4.2f, 2.55f);
    EXPECT_EQ(porter.GetBoxInRange(), &ahead);
    ahead.Take();
    EXPECT_EQ(porter.GetBoxInRange(), &behind);
    // Out of reach, even when it is further along.
    behind.GetNode().SetPosition({3.6f, 2.55f + 1.2f, 4.0f});
    EXPECT_EQ(porter.GetBoxInRange(), nullptr);
}

TEST_F(WorkerTest, EachWalkLastsTwoSecondsOverSpeedTimesThePortersBooster) {
    UnlockPorters();
    Worker::SetSpeed(1.5f);
    Core::Game::Get<Core::Modules::BoostersModule>()->EnablePortersBooster();
    game.Platform().Frames(1);
    ASSERT_FLOAT_EQ(Core::Game::Get<Core::Modules::BoostersModule>()->CurrentPortersBooster(), 2.0f);
    Worker& porter = Porter(0);
    const Engine::Vector3 home = porter.GetNode().LocalPosition();
    const Engine::Vector3 load = home + Engine::Vector3(-0.3f, 1.0f, 0.0f);
    porter.Purchase();
    ASSERT_TRUE(RunUntilTruck());
    SpawnCartons(1);
    ASSERT_TRUE(game.Platform().RunUntil([&] { return porter.IsLoading(); }, 20.0));
    const double taken = game.App().Time();
    ASSERT_TRUE(game.Platform().RunUntil([&] { return Near(porter.GetNode().LocalPosition(), load); }, 5.0));
    // Speed 1.5 times booster 2.0 is 3, so 2 s shrink to 0.667 s. Speed alone would give 1.33 s
    // and the booster alone 1 s, both far outside the 0.05 s tolerance.
    EXPECT_NEAR(game.App().Time() - taken, 2.0 / 3.0, 0.05);
    const double loaded = game.App().Time();
    // IsLoading() stays true until the porter is home again, so this wait times the walk back.
    ASSERT_TRUE(game.Platform().RunUntil([&] { return !porter.IsLoading(); }, 5.0));
    EXPECT_NEAR(game.App().Time() - loaded, 2.0 / 3.0, 0.05);
    EXPECT_TRUE(Near(porter.GetNode().LocalPosition(), home));
}

TEST_F(WorkerTest, ThreePortersNeverShareACartonNorOverfillATruckAndEveryCartonPaysOnce) {
    UnlockPorters();
    for (int index = 0; index < 3; ++index) {
        Porter(index).Purchase();
    }
    const double before = PlayerCoins();
    const double store = CartonCapacity() * 20;
    TheFarm().SetCoins(store);
    bool shared = false;
    bool overfilled = false;
    const auto watch = [&] {
        // Built afresh on each call: a pooled carton may be carried again later, and only two
        // porters holding it in the same frame count as sharing.
        std::set<const Carton*> carried;
        for (int index = 0; index < 3; ++index) {
            if (const Carton* carton = Porter(index).AssignedCarton()) {
                // insert() reports false for a carton already in the set, and |= keeps a single
                // bad frame remembered to the end.
                shared |= !carried.insert(carton).second;
            }
        }
        for (const auto& truck : Road().Trucks()) {
            overfilled |= truck && truck->loadedCartons.size() > 6;
        }
    };
    // Ends early once the store's coins are paid, or after 5400 frames, so a stalled farm fails
    // the checks below instead of hanging.
    for (int frame = 0; frame < 60 * 90 && PlayerCoins() - before < store - 1e-6; ++frame) {
        game.Platform().Frames(1);
        watch();
    }
    // Nothing more is paid once the store's coins have all arrived.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        game.Platform().Frames(1);
        watch();
    }
    EXPECT_FALSE(shared);
    EXPECT_FALSE(overfilled);
    EXPECT_NEAR(PlayerCoins() - before, store, 1e-6);
    EXPECT_TRUE(Belt().cases.empty());
}

}  // namespace
}  // namespace StoreTests
