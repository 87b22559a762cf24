/*
 * Checks how the loader turns the store's coins into cartons on a regular beat, and when it raises
 * OnCartonSpawnAttempt. The fixture records the game time of each attempt, so the tests can read
 * both the number of beats and their spacing. A beat with coins in the store raises the event even
 * if the belt is full; a beat with an empty store raises nothing.
 */
#include "game/gameplay/farm/CartonsSpawn.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/store/StoreGame.h"

namespace StoreTests {
namespace {

using Gameplay::Managers::ManagerQuality;

struct CartonsSpawnTest : StoreGame {
    std::vector<double> attempts;
    Engine::Subscription heard;

    void SetUp() override {
        StoreGame::SetUp();
        heard = Loader().OnCartonSpawnAttempt.Subscribe([this] { attempts.push_back(game.App().Time()); });
    }
};

TEST_F(CartonsSpawnTest, TheStoreIsPackedIntoCartonsOfAtMostTheCapacityOnePerBeat) {
    ASSERT_EQ(CartonCapacity(), 50.0);
    TheFarm().SetCoins(120.0);
    game.Platform().Advance(3.5);
    ASSERT_EQ(attempts.size(), 3u);
    std::vector<double> values;
    for (const auto* carton : OnBelt()) {
        values.push_back(carton->Coins());
    }
    // 120 coins at 50 a carton give two full cartons and a last one with the remaining 20, which
    // leaves the store at zero.
    EXPECT_EQ(values, (std::vector<double>{50.0, 50.0, 20.0}));
    EXPECT_EQ(TheFarm().Coins(), 0.0);
    EXPECT_NEAR(attempts[1] - attempts[0], 1.0, 1e-6);
    EXPECT_NEAR(attempts[2] - attempts[1], 1.0, 1e-6);
    const Gameplay::Farm::Carton& first = *OnBelt().front();
    EXPECT_EQ(first.GetNode().Parent(), &Loader().GetNode());
    EXPECT_EQ(first.parent.Get(), &Belt());
    EXPECT_EQ(first.boxRenderer->SortingLayerName(), "Boxes");

    // An empty store keeps the beat silently.
    game.Platform().Advance(3.0);
    EXPECT_EQ(attempts.size(), 3u);
    EXPECT_EQ(OnBelt().size(), 3u);
}

TEST_F(CartonsSpawnTest, AFullBeltRaisesTheAttemptWithoutTakingCoins) {
    TheFarm().SetCoins(1000.0);
    ASSERT_TRUE(game.Platform().RunUntil([] { return OnBelt().size() == 8u; }, 10.0));
    const double store = TheFarm().Coins();
    // Eight cartons of 50 have taken 400 of the 1000 coins.
    EXPECT_EQ(store, 600.0);
    attempts.clear();
    game.Platform().Advance(3.0);
    EXPECT_EQ(attempts.size(), 3u);
    EXPECT_EQ(OnBelt().size(), 8u);
    EXPECT_EQ(TheFarm().Coins(), store);
}

TEST_F(CartonsSpawnTest, TheFarmLoadingBoosterQuickensTheBeatAndTheEngineAtItsNextNotice) {
    const Engine::Animator& engine = *Loader().engineAnimator.Get();
    BoostLoading(ManagerQuality::Rare);
    // The rare booster is x2.5, so the one-second beat becomes 1 / 2.5 = 0.4 s as soon as it runs,
    // while the engine animation still plays at its old speed.
    EXPECT_FLOAT_EQ(static_cast<float>(Loader().TickSeconds()), 0.4f);
    EXPECT_EQ(engine.speed, 1.0f);
    // The collection notices the running booster at its next state check.
    game.Platform().Advance(0.15);
    EXPECT_EQ(engine.speed, 2.5f);

    TheFarm().SetCoins(1000.0);
    game.Platform().Advance(2.5);
    ASSERT_GE(attempts.size(), 5u);
    // Starts at 2, so the gap between the first two attempts is not measured. The others may be
    // off by one frame.
    for (std::size_t i = 2; i < attempts.size(); ++i) {
        EXPECT_NEAR(attempts[i] - attempts[i - 1], 0.4, 1.0 / 60.0) << i;
    }
}

}  // namespace
}  // namespace StoreTests
