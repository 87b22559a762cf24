/*
 * Checks a truck's round: it takes six cartons, pays for them, drives off and makes way for the
 * waiting one. Cartons are loaded the porter's way, so they sit in place at once and no jump has
 * to be waited for. The fixture brings a truck to the load area before each test body runs, since
 * there is otherwise no current truck to load. The later tests cover the booster's timing, the pay
 * rules, state resets and the sorting orders of loaded cartons.
 */
#include "game/gameplay/farm/Truck.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/gameplay/store/StoreGame.h"
#include "game/interface/framework/InterfaceModule.h"

namespace StoreTests {
namespace {

using Gameplay::Farm::Carton;
using Gameplay::Farm::Truck;
using Gameplay::Managers::ManagerQuality;

struct TruckTest : StoreGame {
    void SetUp() override {
        StoreGame::SetUp();
        ASSERT_TRUE(RunUntilTruck());
    }

    // A porter's load of the front carton into the current truck.
    static Carton& LoadByPorter() {
        // The belt must not be empty here. The reference has to be taken before Take, which
        // removes the carton from the belt.
        Carton& carton = *OnBelt().front();
        carton.Take();
        Road().CurrentTruck()->Load(carton, true);
        return carton;
    }
};

TEST_F(TruckTest, TheSixthCartonPaysAndSendsTheTruckOffWhileTheSeventhWaitsForTheNext) {
    SpawnCartons(7);
    Truck* first = Road().CurrentTruck();
    const double before = PlayerCoins();
    for (int i = 0; i < 5; ++i) {
        Carton& carton = LoadByPorter();
        EXPECT_EQ(carton.loadedOn.Get(), first);
        EXPECT_EQ(carton.boxRenderer->SortingLayerName(), "Conveyors");
        EXPECT_EQ(carton.GetNode().Parent(), &first->GetNode());
    }
    EXPECT_TRUE(Road().CanLoad());
    LoadByPorter();
    // Six cartons of 50 make 300. The load that fills the truck also releases it within the same
    // call, so there is no current truck from here until the next one has moved up.
    EXPECT_EQ(PlayerCoins(), before + 6 * 50.0);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(Road().CurrentTruck(), nullptr);
    EXPECT_FALSE(Road().CanLoad());
    EXPECT_EQ(game.Platform().Sounds().CountOf("truck_drive"), 1);

    // A porter's carton sits on its load point at the truck's scale at once.
    const Carton& sixth = *first->loadedCartons.back().Get();
    EXPECT_EQ(sixth.GetNode().LocalPosition(), first->loadPoints[5]->LocalPosition());
    EXPECT_EQ(sixth.GetNode().LocalScale(), Core::Game::Get<Core::Modules::ConfigModule>()->carBoxScale);

    // The full truck leaves in 2 s and is gone with its cartons; the waiting one comes up 2.5 s after.
    game.Platform().Advance(1.9);
    // At 1.9 s the truck is still in the list; at 2.1 s the 2 s move is over. The list then holds
    // two trucks again, and the seventh carton is still on the belt.
    EXPECT_EQ(Road().Trucks().front().Get(), first);
    game.Platform().Advance(0.2);
    EXPECT_FALSE(first->GetNode().ActiveFlag());
    EXPECT_FALSE(sixth.GetNode().ActiveFlag());
    EXPECT_EQ(Road().Trucks().size(), 2u);
    EXPECT_EQ(OnBelt().size(), 1u);
    ASSERT_TRUE(RunUntilTruck());
    EXPECT_NE(Road().CurrentTruck(), first);
    EXPECT_EQ(Road().CurrentTruck()->GetNode().LocalPosition().x, Truck::kLoadAreaX);
    LoadByPorter();
    EXPECT_EQ(Road().CurrentTruck()->loadedCartons.size(), 1u);
}

TEST_F(TruckTest, TheFarmLoadingBoosterShortensEveryMove) {
    MakeCommonLoadingDouble();
    BoostLoading(ManagerQuality::Common);
    // The common loading booster has been set to x2, so the 2 s departure takes 1 s and the 2.5 s
    // move up takes 1.25 s.
    ASSERT_EQ(Road().CurrentTruck()->Speed(), 2.0f);
    SpawnCartons(6);
    Truck* full = Road().CurrentTruck();
    for (int i = 0; i < 6; ++i) {
        LoadByPorter();
    }
    // The leaving move is 1 s, and the waiting truck's move up 1.25 s from the next frame.
    game.Platform().Advance(0.95);
    EXPECT_TRUE(full->GetNode().ActiveFlag());
    EXPECT_EQ(Road().CurrentTruck(), nullptr);
    game.Platform().Advance(0.1);
    EXPECT_FALSE(full->GetNode().ActiveFlag());
    // The clock stands at 1.2 s after this step and at 1.3 s after the next, on either side of the
    // 1.25 s at which the waiting truck arrives.
    game.Platform().Advance(0.15);
    EXPECT_EQ(Road().CurrentTruck(), nullptr);
    game.Platform().Advance(0.1);
    EXPECT_NE(Road().CurrentTruck(), nullptr);
}

TEST_F(TruckTest, PayIsTheCartonsCoinsTimesTheGlobalMultiplierAndNothingWhileTheCityIsShown) {
    SpawnCartons(2);
    Core::Game::Get<Core::Modules::BoostersModule>()->SetCurrentBoostersMultiplier(3.0f);
    const double before = PlayerCoins();
    LoadByPorter();
    // One carton of 50 at a multiplier of 3 pays 150, as soon as it is loaded.
    EXPECT_EQ(PlayerCoins(), before + 150.0);

    Core::Game::Get<Core::Modules::InterfaceModule>()->ControlCity(true);
    // The carton still goes onto the truck while the city is shown; it just pays nothing.
    LoadByPorter();
    EXPECT_EQ(PlayerCoins(), before + 150.0);
    EXPECT_EQ(Road().CurrentTruck()->loadedCartons.size(), 2u);
}

TEST_F(TruckTest, AResetLeavesNoTruckToLoadUntilNewOnesArrive) {
    Core::Game::OnStateReset.Raise();
    EXPECT_FALSE(Road().CanLoad());
    EXPECT_EQ(Road().CurrentTruck(), nullptr);
    Road().SpawnInitialTrucks();
    // New trucks have to drive in first, so spawning them does not make loading possible at once.
    EXPECT_FALSE(Road().CanLoad());
    EXPECT_TRUE(RunUntilTruck());
}

TEST_F(TruckTest, ANextTruckRoutineOfTheLocationBeforeLeavesTheNewRoadAlone) {
    // Started while no truck waits, the routine is still waiting when the location changes.
    Core::Game::OnStateReset.Raise();
    Road().SpawnInitialTrucks();
    Road().StartNextTruck();
    game.Platform().Frames(2);
    Core::Game::OnStateReset.Raise();
    Road().SpawnInitialTrucks();
    Truck* second = Road().Trucks().at(1).Get();
    // Longer than the 2.5 s move up, so a routine left over from before the reset would have
    // pulled the second truck forward by now.
    game.Platform().Advance(3.0);
    EXPECT_TRUE(second->IsWaiting());
    EXPECT_EQ(second->GetNode().LocalPosition().x, Truck::kWaitingX);
    EXPECT_EQ(Road().Trucks().size(), 2u);
}

TEST_F(TruckTest, SortingOrdersRenumberPastTheQueueLimit) {
    SpawnCartons(3);
    Truck& truck = *Road().CurrentTruck();
    // Set by hand so that the limit is reached with the next carton instead of after a long series
    // of loads.
    truck.queue = Truck::kMaxQueue;
    LoadByPorter();
    EXPECT_EQ(truck.loadedCartons.back()->boxRenderer->sortingOrder, Truck::kMaxQueue);
    LoadByPorter();
    // Past the limit: the loaded cartons take 0, 1 and the new one then starts again at 0.
    EXPECT_EQ(truck.loadedCartons[0]->boxRenderer->sortingOrder, 0);
    EXPECT_EQ(truck.loadedCartons[1]->boxRenderer->sortingOrder, 0);
    EXPECT_EQ(truck.loadedCartons[1]->shadowRenderer->sortingOrder, 0);
    // The new carton took 0 after the renumbering and moved the counter on to 1.
    EXPECT_EQ(truck.queue, 1);
}

}  // namespace
}  // namespace StoreTests
