/*
 * Runs a field's cycle through seeding, watering and collecting and checks when its states,
 * plantings and harvests come. A tap starts one cycle; a manager starts one on an idle field and
 * the next as soon as the last vegetable is gone. Times are read from the app's clock, in game
 * time, so a booster shortens the steps while a time scale leaves them as they are. Listeners are
 * added before the call that starts a cycle, because its first events come inside that call.
 */
#include "game/gameplay/farm/field/states/FieldStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/farm/field/states/CollectingState.h"
#include "game/gameplay/field/CycleSession.h"

namespace Gameplay::Farm::States {
namespace {

using GameTests::ExpectTimes;
using FieldCycleTest = GameTests::CycleSession;

// Tests either tap its node through the platform's input or call OnTap on it, which acts at once
// without a frame.
FieldTapDetector& TapArea(int number) {
    return *GameTests::CycleSession::At(number).GetNode().FindInChildren<FieldTapDetector>(true);
}

TEST(CollectingStateTest, AManagerSpreadsTheHarvestsAndOneVegetableNeedsNoSpacing) {
    // The first of five goes at once, which leaves four gaps in 8 s: 8 / (5 - 1) = 2. With one
    // vegetable there is no gap to divide by, and the answer is 0, as it is with none.
    EXPECT_DOUBLE_EQ(CollectingState::TimePerSeed(8.0f, 5), 2.0);
    EXPECT_DOUBLE_EQ(CollectingState::TimePerSeed(8.0f, 1), 0.0);
    EXPECT_DOUBLE_EQ(CollectingState::TimePerSeed(8.0f, 0), 0.0);
}

TEST_F(FieldCycleTest, AManagedCycleKeepsItsTimingsAndTheBoosterDividesThem) {
    struct Row {
        int field;
        float multiplier;
    };
    // A multiplier of 1 gives the plain timings even with the booster running. The second row
    // takes another field, so that what the first bought and assigned has no part in it.
    for (const Row& row : {Row{0, 1.0f}, Row{1, 2.0f}}) {
        const double m = row.multiplier;
        RelaunchWithWorkSpeedBooster(row.multiplier);
        Buy(row.field);
        FieldStateMachine& machine = Machine(row.field);
        std::vector<double> entered;
        const double start = Now();
        machine.OnStateChange.Add([&] { entered.push_back(Now() - start); });
        AssignManager(row.field, true);
        ASSERT_TRUE(machine.IsActive());
        const std::string label = "x" + std::to_string(m);

        // Five seeds, the first at once, then 0.4 s apart; watering after 2 s, collecting after 2 more.
        ExpectTimes(WatchPlantings(row.field, 2.0 / m - 0.05), {0.0, 0.4 / m, 0.8 / m, 1.2 / m, 1.6 / m},
                    label + " seeding");
        ASSERT_TRUE(game.Platform().RunUntil([&] { return machine.IsCollecting(); }, 5.0));
        // At a multiplier of 2 these are 0, 1 and 2 s, all counted from just before the manager
        // was assigned.
        ExpectTimes(entered, {0.0, 2.0 / m, 4.0 / m}, label + " states");
        // The first harvest came with the state itself.
        EXPECT_EQ(PlantedCount(row.field), 4) << label;
        // Four vegetables are left for four gaps of 2 s, or of 1 s at a multiplier of 2. The extra
        // 0.05 s lets the last one fall inside the watch.
        ExpectTimes(WatchHarvests(row.field, 8.0 / m + 0.05), {2.0 / m, 4.0 / m, 6.0 / m, 8.0 / m},
                    label + " harvests");
        // A managed field starts again at once.
        EXPECT_TRUE(machine.IsActive()) << label;
        // Seeding, watering, collecting, and the seeding of the next cycle.
        EXPECT_EQ(entered.size(), 4u) << label;
    }
}

// The developer time scale speeds the whole farm; a harvest on real time would fall behind its seeding.
TEST_F(FieldCycleTest, UnderATimeScaleTheManagedHarvestKeepsTheFarmsPace) {
    game.Platform().SetTimeScale(2.0f);
    Buy(0);
    FieldStateMachine& machine = Machine(0);
    AssignManager(0, false);
    ASSERT_TRUE(game.Platform().RunUntil([&] { return machine.IsCollecting(); }, 5.0));
    const std::vector<double> harvests = WatchHarvests(0, 8.1);
    const std::vector<double> expected{2.0, 4.0, 6.0, 8.0};
    // ExpectTimes allows one and a half frames of 1/60 s, which is too tight when frames are twice
    // as long, so the times are compared here.
    ASSERT_EQ(harvests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A frame is 1/30 s of game time at this scale.
        EXPECT_NEAR(harvests[i], expected[i], 1.5 / 30.0) << i;
    }
}

TEST_F(FieldCycleTest, UnderATimeScaleTheHarvestEmojiKeepsTheFarmsPace) {
    game.Platform().SetTimeScale(4.0f);
    Buy(0);
    game.Platform().Tap(TapArea(0).GetNode());
    FieldStateMachine& machine = Machine(0);
    ASSERT_TRUE(game.Platform().RunUntil([&] { return machine.IsCollecting(); }, 6.0));
    const auto* config = Core::Game::Get<Core::Modules::ConfigModule>();
    // Collected by a call, so no frame passes between the harvest and the look at the emoji.
    Vegetables(0).front()->Collect(false);
    EXPECT_EQ(machine.emoji->sprite, config->happyEmoji);
    // One second of game time is a quarter of a second here.
    game.Platform().Advance(FieldStateMachine::kEmojiSeconds / 4.0 + 0.05);
    EXPECT_EQ(machine.emoji->sprite, config->sadEmoji);
}

TEST_F(FieldCycleTest, OneManagedVegetableEndsTheCycleAtOnceAndTheFarmerMovesOnCleanly) {
    Buy(0);
    // One slot for five seeds: the extra seeding steps plant nothing.
    At(0).slots.resize(1);
    FieldStateMachine& machine = Machine(0);
    int starts = 0;
    int ends = 0;
    machine.OnCycleStart.Add([&] { ++starts; });
    machine.OnCycleEnd.Add([&] { ++ends; });
    AssignManager(0, false);
    // The watch stops just short of watering at 2 s, so it covers every seeding step.
    ExpectTimes(WatchPlantings(0, 1.9), {0.0}, "seeding");
    ASSERT_TRUE(game.Platform().RunUntil([&] { return ends == 1; }, 3.0));
    // One start from the manager and one from the restart. Entering the collecting state harvests
    // the only vegetable, so the cycle ends and the next begins before that entry has returned.
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(machine.IsCollecting());
    EXPECT_TRUE(machine.IsActive());
    // The next cycle's seeding set the farmer inside the harvest; the finished collecting entry left it so.
    EXPECT_EQ(machine.farmerAnimator->CurrentStateName(), "Seeding");
    EXPECT_TRUE(game.Platform().RunUntil([&] { return PlantedCount(0) == 1; }, 1.0));
}

TEST_F(FieldCycleTest, AnUnboughtFieldIsNeverActiveAndHearsTapsOnceBought) {
    FieldStateMachine& machine = Machine(1);
    ASSERT_FALSE(At(1).IsPurchased());
    // Each way to start a cycle is tried, and none may have an effect before the purchase.
    machine.SetActive(true);
    machine.StartCycle();
    TapArea(1).OnTap();
    game.Platform().Advance(3.0);
    EXPECT_FALSE(machine.IsActive());
    EXPECT_EQ(PlantedCount(1), 0);

    Buy(1);
    TapArea(1).OnTap();
    EXPECT_TRUE(machine.IsActive());
    EXPECT_TRUE(game.Platform().RunUntil([&] { return PlantedCount(1) > 0; }, 1.0));
}

TEST_F(FieldCycleTest, ATapStartsOneCycleAndAManagerStartsAnIdleField) {
    Buy(0);
    Buy(1);
    int starts0 = 0;
    int starts1 = 0;
    Machine(0).OnCycleStart.Add([&] { ++starts0; });
    Machine(1).OnCycleStart.Add([&] { ++starts1; });
    TapArea(0).OnTap();
    // The field is already running, so this tap must not start a second cycle.
    TapArea(0).OnTap();
    EXPECT_EQ(starts0, 1);
    EXPECT_FALSE(Machine(1).IsActive());
    AssignManager(1, false);
    EXPECT_TRUE(Machine(1).IsActive());
    EXPECT_EQ(starts1, 1);
    // A tap on a managed field starts nothing more.
    TapArea(1).OnTap();
    EXPECT_EQ(starts1, 1);
}

TEST_F(FieldCycleTest, ALocationChangeRestartsManagedFieldsOnly) {
    Buy(0);
    Buy(1);
    AssignManager(0, false);
    TapArea(1).OnTap();
    game.Platform().Advance(1.0);
    ASSERT_GT(PlantedCount(1), 0);
    int starts0 = 0;
    // Added after the manager's first start, so only the restart is counted.
    Machine(0).OnCycleStart.Add([&] { ++starts0; });

    Core::Game::ChangeLocation(0);
    EXPECT_EQ(starts0, 1);
    EXPECT_TRUE(Machine(0).IsActive());
    EXPECT_FALSE(Machine(1).IsActive());
    EXPECT_EQ(PlantedCount(1), 0);
    // Long enough for the 2 s of seeding and short of collecting at 4 s, so field 0 has all five
    // planted and a stray seeding on field 1 would show.
    game.Platform().Advance(3.0);
    EXPECT_EQ(PlantedCount(1), 0);
    EXPECT_EQ(PlantedCount(0), 5);
}

TEST_F(FieldCycleTest, ABoosterStartedMidSequenceRetimesTheRestOfIt) {
    RelaunchWithWorkSpeedBooster(2.0f);
    Buy(0);
    FieldStateMachine& machine = Machine(0);
    std::vector<double> entered;
    const double start = Now();
    machine.OnStateChange.Add([&] { entered.push_back(Now() - start); });
    AssignManager(0, false);
    game.Platform().Advance(0.5);
    At(0).ManagersCollection().ActivateBooster();
    // The second entry is watering, which comes after 2 s without a booster.
    ASSERT_TRUE(game.Platform().RunUntil([&] { return entered.size() == 2; }, 3.0));
    // Half a second at 1, then the other 1.5 s at 2, once the collection's 0.1-s check has seen the booster.
    EXPECT_GT(entered[1], 1.2);
    EXPECT_LT(entered[1], 1.35);
}

TEST_F(FieldCycleTest, AutomaticHarvestingTakesOneVegetableATenthOfASecond) {
    SDK::RemoteConfig::AutoHarvesting.SetValue(true);
    Buy(0);
    TapArea(0).OnTap();
    ASSERT_TRUE(game.Platform().RunUntil([] { return Machine(0).IsCollecting(); }, 5.0));
    // The first harvest comes with the state here too, so four are left for the watch.
    EXPECT_EQ(PlantedCount(0), 4);
    ExpectTimes(WatchHarvests(0, 0.45), {0.1, 0.2, 0.3, 0.4}, "auto");
    EXPECT_FALSE(Machine(0).IsActive());
    // The setting is static and outlives the fixture, so it is put back for the tests that follow.
    SDK::RemoteConfig::AutoHarvesting.SetValue(false);
}

TEST_F(FieldCycleTest, RemindersWaitForTheTutorialAndFifteenIdleSeconds) {
    // The reminders read the index; the fixture's tutorial is over, so nothing runs on the changed value.
    Core::Modules::SaveModule::SaveValue<int>("farm_tutorial_progress_index_v2", 9, false);
    Buy(0);
    FieldStateMachine& machine = Machine(0);
    game.Platform().Advance(17.0);
    // Idle for longer than fifteen seconds, yet index 9 still holds the reminder back.
    EXPECT_FALSE(machine.tapReminder->ActiveFlag());
    Core::Modules::SaveModule::SaveValue<int>("farm_tutorial_progress_index_v2", 10, false);
    // One second is enough, because the idle time gathered under index 9 counts.
    game.Platform().Advance(1.0);
    EXPECT_TRUE(machine.tapReminder->ActiveFlag());

    TapArea(0).OnTap();
    EXPECT_FALSE(machine.tapReminder->ActiveFlag());
    ASSERT_TRUE(game.Platform().RunUntil([&] { return machine.IsCollecting(); }, 5.0));
    // The swipe reminder has its own wait from the start of collecting: 14.5 s is short of
    // fifteen, and 2 s more is past it.
    game.Platform().Advance(14.5);
    EXPECT_FALSE(machine.swipeReminder->ActiveFlag());
    game.Platform().Advance(2.0);
    EXPECT_TRUE(machine.swipeReminder->ActiveFlag());
    // A harvest restarts the wait.
    Vegetables(0).front()->Collect(false);
    game.Platform().Advance(1.0);
    EXPECT_FALSE(machine.swipeReminder->ActiveFlag());
}

}  // namespace
}  // namespace Gameplay::Farm::States
