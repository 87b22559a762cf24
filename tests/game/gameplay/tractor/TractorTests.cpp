/*
 * Drives the tractor through whole runs, from the store to the bought fields and back, and checks
 * when and in what amounts coins move from crate to tractor to store. The fixture removes the
 * loader, so the store grows just by what is unloaded. Timing tests record a Sample per fine
 * frame, find the arrivals by y position and turn the changes between samples into Steps, which
 * are compared with expected ones. Other tests cover the capacity rule, managers and boosters,
 * resets, taps and the tractor's looks.
 */
#include "game/gameplay/farm/tractor/Tractor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/GameSession.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/utils/CalcUtils.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;
using SDK::RemoteConfig;

// Fine frames, so that the moment of each step reads to a few milliseconds.
constexpr double kStep = 0.002;
// Five fine frames, allowed on each measured moment.
constexpr double kSlack = 0.01;

// What a run moves, once per frame.
struct Sample {
    double time;
    float y;
    double crate;
    double store;
};

// When an amount changed, relative to a reference moment, and by how much.
struct Step {
    // Seconds since the reference moment, such as the arrival at a field.
    double at;
    double amount;
};

struct TractorTest : ::testing::Test {
    GameTests::GameSession game{GameTests::PastFarmTutorialSave()};

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        // Pays for the field purchases the tests make through Buy.
        Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(1e15, true);
        // The store must only grow by what the tractor unloads: no loader packs it into cartons here.
        if (Engine::Node* loader = Core::Game::References()->cartonsSpawn.Get()) {
            game.App().GetScene().Destroy(*loader);
        }
        game.Platform().Frames(1);
    }

    // This and the helpers below look their object up on each call, so they also work after a
    // relaunch, when a reference kept from before should not be used.
    static Tractor& TheTractor() { return *Core::Game::References()->tractor->GetComponent<Tractor>(); }
    static Field& At(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }
    static Case& Crate(int number) { return *At(number).VegetableCase(); }
    static Farm& Store() { return *Core::Game::References()->farm->GetComponent<Farm>(); }
    static Managers::ManagersCollection& FarmManagers() { return Store().ManagersCollection(); }
    static void Buy(std::initializer_list<int> numbers) {
        for (int number : numbers) {
            // The purchase needs enough coins; the check below stops the list at the first field
            // that was not bought.
            At(number).PurchaseForCoins();
            ASSERT_TRUE(At(number).IsPurchased()) << number;
        }
    }
    static void Fill(int number, double coins) {
        // Sets the crate's contents instead of adding to them, so a test can fill the same field
        // again without regard to what was left.
        Crate(number).SetVegetables(10.0);
        Crate(number).SetCoins(coins);
    }
    static void AssignFarmManager(bool boosterRunning) {
        Managers::FarmManager manager;
        manager.Id = "driver";
        manager.Quality = Managers::ManagerQuality::Legendary;
        manager.BoosterType = Managers::ManagerBoosterType::IncreaseDrivingSpeed;
        manager.Collection = Farm::kCollectionKey;
        manager.CharacterName = "ada";
        FarmManagers().AssignManager(manager);
        if (boosterRunning) {
            // The manager alone starts a run at plain speed. The collection notices the running
            // booster at its next state check, up to a tenth of a second later.
            FarmManagers().ActivateBooster();
        }
    }
    static bool AtY(float y, float target) { return std::fabs(y - target) < 1e-4f; }

    // Samples every frame until the predicate holds.
    std::vector<Sample> Trace(int field, const std::function<bool()>& done, double maxSeconds = 40.0) {
        std::vector<Sample> samples;
        game.Platform().RunUntil(
            [&] {
                // The sample is stored before the predicate is asked, so the last entry shows the
                // state that ended the run. If maxSeconds passes first, the samples gathered so
                // far are returned.
                samples.push_back({game.App().Time(), TheTractor().GetNode().Position().y,
                                   Crate(field).Coins(), Store().Coins()});
                return done();
            },
            maxSeconds, kStep);
        return samples;
    }
    // One whole run from a tap, back to idle at the store.
    std::vector<Sample> TraceTappedRun(int field) {
        TheTractor().OnTap();
        EXPECT_TRUE(TheTractor().IsActive());
        return Trace(field, [] { return !TheTractor().IsActive(); });
    }

    // Gives the index of the first sample at or after `from` that stands at y, or samples.size()
    // if there is none, so callers must check the result before using it as an index. Starting
    // after the arrival at a field lets the same search find the return to the store.
    static std::size_t FirstAt(const std::vector<Sample>& samples, std::size_t from, float y) {
        for (std::size_t i = from; i < samples.size(); ++i) {
            if (AtY(samples[i].y, y)) {
                return i;
            }
        }
        return samples.size();
    }
    // Compares neighbouring samples of the chosen amount and keeps those where it changed. The
    // absolute value lets one function serve the crate, which falls, and the store, which rises: a
    // crate going from 100 to 66.667 one second after `since` gives {1.0, 33.333}. An amount
    // nobody touches differs by exactly zero, so no tolerance is needed.
    static std::vector<Step> Steps(const std::vector<Sample>& samples, double Sample::*amount, double since) {
        std::vector<Step> steps;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const double change = samples[i].*amount - samples[i - 1].*amount;
            if (change != 0.0) {
                steps.push_back({samples[i].time - since, std::fabs(change)});
            }
        }
        return steps;
    }
    static void ExpectSteps(const std::vector<Step>& steps, const std::vector<Step>& expected,
                            const std::string& what) {
        // A fatal check, because the loop indexes both lists by the same i.
        ASSERT_EQ(steps.size(), expected.size()) << what;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_NEAR(steps[i].at, expected[i].at, kSlack) << what << " step " << i;
            EXPECT_NEAR(steps[i].amount, expected[i].amount, 0.01) << what << " step " << i;
        }
    }
};

TEST_F(TractorTest, DefaultRuleLoadsByFieldPositionAndPremiumSpeedsLegsAndLoadsButNotUnloads) {
    struct Row {
        bool premium;
        int field;
        std::vector<Step> loads;
    };
    // With all four fields bought, the last one takes 3 s to load and each field nearer the store
    // 0.7 times the one after it: 3, 2.1, 1.47 and 1.029 s. Premium takes 0.75 of that, so field 3
    // needs 2.25 s and field 0 0.772 s. A full second moves 100 / duration and the final step
    // moves the rest: field 2 gives 100 / 2.1 = 47.619 twice, then 4.762.
    const std::vector<Row> rows{
        {false, 3, {{1.0, 33.333}, {2.0, 33.333}, {3.0, 33.333}}},
        {false, 2, {{1.0, 47.619}, {2.0, 47.619}, {2.1, 4.762}}},
        {false, 1, {{1.0, 68.027}, {1.47, 31.973}}},
        {false, 0, {{1.0, 97.182}, {1.029, 2.818}}},
        {true, 3, {{1.0, 44.444}, {2.0, 44.444}, {2.25, 11.111}}},
        // Under a second the whole crate goes in one step at the end.
        {true, 0, {{0.772, 100.0}}},
    };
    Buy({0, 1, 2, 3});
    const float start = TheTractor().UnloadPosition();
    for (const Row& c : rows) {
        const std::string what = (c.premium ? "premium field " : "field ") + std::to_string(c.field);
        SaveModule::SaveGlobalValue<bool>(Tractor::kPremiumKey, c.premium);
        // Just this row's crate holds coins, as the row before ended with its own crate empty. The
        // tractor therefore drives past the other fields without stopping, and the leg can be
        // computed from distance alone.
        Fill(c.field, 100.0);
        const double storeBefore = Store().Coins();
        const std::vector<Sample> run = TraceTappedRun(c.field);
        const float parking = At(c.field).TractorParkingPosition();

        const std::size_t arrival = FirstAt(run, 0, parking);
        ASSERT_LT(arrival, run.size()) << what;
        // Distance divided by CurrentSpeedPerUnit gives seconds, and premium cuts the drive to
        // three quarters of that.
        const double leg =
            std::fabs(parking - start) / TheTractor().CurrentSpeedPerUnit() * (c.premium ? 0.75 : 1.0);
        EXPECT_NEAR(run[arrival].time - run.front().time, leg, kSlack) << what;
        ExpectSteps(Steps(run, &Sample::crate, run[arrival].time), c.loads, what + " load");

        const std::size_t back = FirstAt(run, arrival + 1, start);
        ASSERT_LT(back, run.size()) << what;
        // Taking away the last load step leaves just the drive home, which must match the drive
        // out: the tractor sets off as soon as the crate is empty.
        EXPECT_NEAR(run[back].time - run[arrival].time - c.loads.back().at, leg, kSlack) << what;
        // Unloading takes three equal steps over 3 s in all rows, premium or not.
        ExpectSteps(Steps(run, &Sample::store, run[back].time), {{1.0, 33.333}, {2.0, 33.333}, {3.0, 33.333}},
                    what + " unload");
        EXPECT_NEAR(Store().Coins() - storeBefore, 100.0, 1e-9) << what;
        EXPECT_EQ(Crate(c.field).Coins(), 0.0) << what;
        EXPECT_EQ(TheTractor().LoadedCoins(), 0.0) << what;
    }
}

TEST_F(TractorTest, TheTimedBarFillsOverEachLoadAndTheDisplayShowsTheCoinsOnBoard) {
    Tractor& tractor = TheTractor();
    Engine::Node& bar = tractor.progressBar->GetNode();
    Engine::Node& frame = *bar.Parent();
    // The default rule hides the bar from game ready on.
    EXPECT_FALSE(frame.ActiveFlag());
    Buy({0});
    Fill(0, 90.0);
    tractor.OnTap();
    const float parking = At(0).TractorParkingPosition();
    ASSERT_TRUE(game.Platform().RunUntil([&] { return AtY(tractor.GetNode().Position().y, parking); }, 10.0));
    // Field 0 is the last bought field here, so its load takes the full 3 s. Halfway through, one
    // step of 90 / 3 = 30 coins is on board and the bar is halfway between its empty position and
    // 0.
    game.Platform().Advance(1.5);
    EXPECT_TRUE(frame.ActiveFlag());
    EXPECT_NEAR(bar.LocalPosition().x, Tractor::kBarEmptyX / 2.0f, 0.05f);
    EXPECT_EQ(tractor.coinsDisplay->text, "<sprite=0>" + Utils::CalcUtils::FormatNumber(30.0, false));
    // 3.1 s after the arrival the load is over: the frame is hidden, the bar is back at its empty
    // position and all 90 coins are on board.
    game.Platform().Advance(1.6);
    EXPECT_FALSE(frame.ActiveFlag());
    EXPECT_FLOAT_EQ(bar.LocalPosition().x, Tractor::kBarEmptyX);
    EXPECT_EQ(tractor.coinsDisplay->text, "<sprite=0>" + Utils::CalcUtils::FormatNumber(90.0, false));
    ASSERT_TRUE(game.Platform().RunUntil([&] { return !tractor.IsActive(); }, 20.0));
    EXPECT_EQ(tractor.coinsDisplay->text, "<sprite=0>" + Utils::CalcUtils::FormatNumber(0.0, false));
    EXPECT_FALSE(frame.ActiveFlag());
}

TEST_F(TractorTest, TheCapacityRuleTakesAtMostTenStepsAFieldAndStopsPickingWhenFull) {
    RemoteConfig::DisableTractorCapacity.SetValue(false);
    Tractor& tractor = TheTractor();
    Buy({0, 1, 2});

    // A capacity of twenty steps: the tenth step leaves the crate half full.
    RemoteConfig::TractorLoadingTime.SetValue(20.0f);
    // Read after the loading time is set, so the amounts below are built on the values the run
    // will use.
    const double perSecond = Store().MathParams()->LoadingPerSecond();
    Fill(0, 20.0 * perSecond);
    std::vector<Sample> run = TraceTappedRun(0);
    const std::size_t arrival = FirstAt(run, 0, At(0).TractorParkingPosition());
    ASSERT_LT(arrival, run.size());
    std::vector<Step> expected;
    for (int i = 1; i <= Tractor::kMaxCapacitySteps; ++i) {
        expected.push_back({static_cast<double>(i), perSecond});
    }
    ExpectSteps(Steps(run, &Sample::crate, run[arrival].time), expected, "ten steps");
    // The crate held twenty steps' worth and ten were allowed, so half stays behind and half
    // reaches the store, even though the tractor still had room.
    EXPECT_NEAR(Crate(0).Coins(), 10.0 * perSecond, 1e-6);
    EXPECT_NEAR(Store().Coins(), 10.0 * perSecond, 1e-6);

    // Three steps' worth: field 0 gives half, field 1 the rest up to full, field 2 nothing.
    RemoteConfig::TractorLoadingTime.SetValue(3.0f);
    const double capacity = Store().MathParams()->Capacity();
    // Read again, since the loading time has changed since the first part.
    const double rate = Store().MathParams()->LoadingPerSecond();
    Fill(0, capacity / 2.0);
    Fill(1, 100.0 * capacity);
    Fill(2, 100.0 * capacity);
    tractor.OnTap();
    bool full = false;
    float fullestBar = Tractor::kBarEmptyX;
    ASSERT_TRUE(game.Platform().RunUntil(
        [&] {
            // Fullness ends with the unload, so it has to be noted while the run goes on. The same
            // holds for the bar, whose x rises from its negative empty position to 0 when full.
            full = full || tractor.IsFull();
            fullestBar = std::max(fullestBar, tractor.progressBar->GetNode().LocalPosition().x);
            return !tractor.IsActive();
        },
        60.0));
    EXPECT_TRUE(full);
    EXPECT_EQ(Crate(0).Coins(), 0.0);
    EXPECT_NEAR(Crate(1).Coins(), 100.0 * capacity - capacity / 2.0, 1e-6);
    EXPECT_EQ(Crate(2).Coins(), 100.0 * capacity);
    // The store still holds the ten steps of the first part, to which this run adds exactly one
    // capacity.
    EXPECT_NEAR(Store().Coins(), 10.0 * perSecond + capacity, 1e-6);
    EXPECT_NEAR(tractor.CurrentLoadingPerSecond(), rate, 1e-9);
    // The bar shows the load against the capacity: full on the way back, empty after the unload.
    EXPECT_NEAR(fullestBar, 0.0f, 1e-4f);
    game.Platform().Advance(0.2);
    EXPECT_FLOAT_EQ(tractor.progressBar->GetNode().LocalPosition().x, Tractor::kBarEmptyX);
}

TEST_F(TractorTest, AFieldNotBoughtEndsPickingAndCratesBeyondItDoNotKeepAManagedTractorRunning) {
    Tractor& tractor = TheTractor();
    Buy({0, 2});
    Fill(0, 10.0);
    Fill(2, 10.0);
    TraceTappedRun(0);
    EXPECT_EQ(Crate(0).Coins(), 0.0);
    // Field 1 is not bought, so picking stops there and field 2 keeps its coins although it is
    // bought itself.
    EXPECT_EQ(Crate(2).Coins(), 10.0);
    EXPECT_NEAR(Store().Coins(), 10.0, 1e-9);

    // Only the crate it cannot reach holds coins: the managed tractor waits at the store.
    EXPECT_FALSE(tractor.CanPickVegetables());
    int starts = 0;
    int ends = 0;
    tractor.OnCycleStart.Add([&] { ++starts; });
    tractor.OnCycleEnd.Add([&] { ++ends; });
    AssignFarmManager(false);
    game.Platform().Advance(20.0);
    // The assigned manager starts a run at once. With nothing in reach that run waits at the store
    // and does not end, which is why the tractor counts as active without moving.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(tractor.IsActive());
    EXPECT_FLOAT_EQ(tractor.GetNode().Position().y, tractor.UnloadPosition());
    // Once it can reach it, it goes.
    Buy({1});
    ASSERT_TRUE(game.Platform().RunUntil([&] { return Crate(2).Coins() == 0.0; }, 20.0));
}

TEST_F(TractorTest, TheDrivingBoosterSpeedsTheLegsLiveAndLeavesLoadingAndUnloadingAlone) {
    Tractor& tractor = TheTractor();
    Buy({0});
    Fill(0, 60.0);
    // Also the moment the run begins, since assigning a manager starts one straight away. The
    // arrival is measured from here.
    const double assigned = game.App().Time();
    AssignFarmManager(false);
    const float start = tractor.UnloadPosition();
    const float parking = At(0).TractorParkingPosition();
    const double leg = std::fabs(parking - start) / tractor.CurrentSpeedPerUnit();

    // Half of the first leg at plain speed, the rest under the booster.
    game.Platform().Advance(leg / 2.0, kStep);
    FarmManagers().ActivateBooster();
    const float multiplier = Store().MathParams()->RealSpeedMultiplier();
    ASSERT_GT(multiplier, 1.0f);
    // A managed tractor begins its next run by itself and stays active, so the trace ends when all
    // 60 coins are in the store.
    const std::vector<Sample> run = Trace(0, [] { return Store().Coins() >= 60.0; });
    const std::size_t arrival = FirstAt(run, 0, parking);
    ASSERT_LT(arrival, run.size());
    // The booster is seen at the collection's next state check, a tenth of a second at most.
    EXPECT_NEAR(run[arrival].time - assigned, leg / 2.0 + leg / 2.0 / multiplier, 0.1);
    // A leg of 4 s with a multiplier of 2 would end after 2 + 1 = 3 s. The booster may be noticed
    // late, so the arrival may lag by up to 0.1 s, but it can be early by no more than the
    // measuring slack.
    EXPECT_GT(run[arrival].time - assigned, leg / 2.0 + leg / 2.0 / multiplier - kSlack);
    ExpectSteps(Steps(run, &Sample::crate, run[arrival].time), {{1.0, 20.0}, {2.0, 20.0}, {3.0, 20.0}},
                "load");
    const std::size_t back = FirstAt(run, arrival + 1, start);
    ASSERT_LT(back, run.size());
    // The booster runs for the whole way back, so the full leg is divided by the multiplier. The 3
    // s taken off are the loading time, which the booster leaves as it is.
    EXPECT_NEAR(run[back].time - run[arrival].time - 3.0, leg / multiplier, kSlack);
    ExpectSteps(Steps(run, &Sample::store, run[back].time), {{1.0, 20.0}, {2.0, 20.0}, {3.0, 20.0}},
                "unload");
}

TEST_F(TractorTest, AssigningAManagerAndALocationChangeStartExactlyOneRun) {
    Tractor& tractor = TheTractor();
    Engine::Scheduler& scheduler = game.App().GetScheduler();
    int starts = 0;
    tractor.OnCycleStart.Add([&] { ++starts; });
    AssignFarmManager(false);
    EXPECT_EQ(starts, 1);
    // Counting coroutines by tag catches a second run even if it raised no start event.
    EXPECT_EQ(scheduler.CountWithTag(Tractor::CoroutineTag), 1);
    // The collection repeats its events on a location change, and the tractor restarts on its own too.
    Core::Game::ChangeLocation(SaveModule::CurrentLocationId());
    // One more start in total, although two causes ask for it, and one coroutine left: the earlier
    // run has been stopped and not joined by another.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(scheduler.CountWithTag(Tractor::CoroutineTag), 1);
    game.Platform().Advance(2.0);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(scheduler.CountWithTag(Tractor::CoroutineTag), 1);
}

TEST_F(TractorTest, AResetMidRunDiscardsTheLoadAndLeavesNothingRunning) {
    Tractor& tractor = TheTractor();
    Engine::Scheduler& scheduler = game.App().GetScheduler();
    Buy({0});
    Fill(0, 100.0);
    tractor.OnTap();
    ASSERT_TRUE(game.Platform().RunUntil([&] { return tractor.LoadedCoins() > 0.0; }, 10.0));
    const double left = Crate(0).Coins();
    // The reset has to hit a run in the middle of loading, with coins both on board and still in
    // the crate.
    ASSERT_GT(left, 0.0);
    game.Platform().ClearLogLines();
    Core::Game::OnStateReset.Raise();
    EXPECT_TRUE(game.Platform().HasLogLine("state reset!"));
    EXPECT_EQ(tractor.LoadedCoins(), 0.0);
    EXPECT_FALSE(tractor.IsActive());
    EXPECT_EQ(scheduler.CountWithTag(Tractor::CoroutineTag), 0);
    EXPECT_FLOAT_EQ(tractor.GetNode().Position().y, tractor.UnloadPosition());
    EXPECT_FALSE(tractor.progressBar->GetNode().Parent()->ActiveFlag());
    game.Platform().Advance(10.0);
    // The discarded coins are neither delivered to the store nor put back into the crate. Ten
    // seconds is long enough for a surviving run to have shown itself.
    EXPECT_EQ(Store().Coins(), 0.0);
    EXPECT_EQ(Crate(0).Coins(), left);
    EXPECT_FLOAT_EQ(tractor.GetNode().Position().y, tractor.UnloadPosition());

    // Reset while driving: the leg dies with the run.
    tractor.OnTap();
    game.Platform().Advance(0.3);
    // Makes sure the tractor has left the store, as otherwise the position check after the reset
    // would prove nothing.
    ASSERT_FALSE(AtY(tractor.GetNode().Position().y, tractor.UnloadPosition()));
    Core::Game::OnStateReset.Raise();
    game.Platform().Advance(2.0);
    EXPECT_FLOAT_EQ(tractor.GetNode().Position().y, tractor.UnloadPosition());
    EXPECT_EQ(Crate(0).Coins(), left);
    EXPECT_FALSE(tractor.IsActive());
}

TEST_F(TractorTest, ATapStartsOneRunOnlyWhenIdleUnmanagedAndEnabled) {
    Tractor& tractor = TheTractor();
    int reactions = 0;
    int starts = 0;
    tractor.OnTutorialTap.Add([&] { ++reactions; });
    tractor.OnCycleStart.Add([&] { ++starts; });
    Engine::Node& node = tractor.GetNode();

    // While taps are disabled the tractor gives no reaction at all, not even the tutorial event.
    tractor.SetTapEnabled(false);
    game.Platform().Tap(node);
    EXPECT_EQ(reactions, 0);
    EXPECT_FALSE(tractor.IsActive());

    tractor.SetTapEnabled(true);
    game.Platform().Tap(node);
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(tractor.IsActive());
    // Nothing to carry: the run waits, and a second tap is ignored.
    game.Platform().Advance(3.0);
    game.Platform().Tap(node);
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(starts, 1);

    // A run that ends with no manager leaves the tractor idle; with one assigned, taps do nothing.
    Buy({0});
    Fill(0, 5.0);
    // The waiting run picks up these 5 coins by itself once the field is bought and filled, so the
    // start count stays at 1.
    ASSERT_TRUE(game.Platform().RunUntil([&] { return !tractor.IsActive(); }, 20.0));
    game.Platform().Advance(2.0);
    EXPECT_EQ(starts, 1);
    AssignFarmManager(false);
    // The second start comes from the manager. The tap that follows raises no reaction, as the
    // tractor is now managed.
    EXPECT_EQ(starts, 2);
    game.Platform().Tap(node);
    EXPECT_EQ(reactions, 1);
}

TEST_F(TractorTest, PremiumLooksAndEmojiFollowTheRunAndTheManager) {
    Tractor& tractor = TheTractor();
    const auto& config = *Core::Game::Get<Core::Modules::ConfigModule>();
    EXPECT_FALSE(Tractor::IsPremium());
    EXPECT_EQ(tractor.frontRenderer->sprite, tractor.sprites.at(false).front);
    EXPECT_EQ(tractor.driverHeadRenderer->sprite, tractor.sprites.at(false).farmerHead);
    EXPECT_EQ(tractor.driverEmoji->sprite, config.sadEmoji);

    Buy({0});
    Fill(0, 5.0);
    tractor.OnTap();
    EXPECT_EQ(tractor.driverEmoji->sprite, config.happyEmoji);
    EXPECT_EQ(tractor.driverHeadRenderer->sprite, tractor.sprites.at(false).farmerHead);
    ASSERT_TRUE(game.Platform().RunUntil([&] { return Crate(0).Coins() == 0.0; }, 10.0));
    // The driver's head changes once the crate has been loaded; at the start of the run it was
    // still the first one.
    EXPECT_EQ(tractor.driverHeadRenderer->sprite, tractor.sprites.at(false).farmerHead2);

    tractor.EnablePremiumTractor();
    EXPECT_TRUE(Tractor::IsPremium());
    EXPECT_EQ(tractor.frontRenderer->sprite, tractor.sprites.at(true).front);
    EXPECT_EQ(tractor.backRenderer->sprite, tractor.sprites.at(true).back);
    EXPECT_EQ(tractor.driverBodyRenderer->sprite, tractor.sprites.at(true).farmerBody);
    // Switching to premium in mid-run swaps the sprite set but keeps the driver's current head, so
    // the second head stays, now in its premium version.
    EXPECT_EQ(tractor.driverHeadRenderer->sprite, tractor.sprites.at(true).farmerHead2);
    ASSERT_TRUE(game.Platform().RunUntil([&] { return !tractor.IsActive(); }, 20.0));
    EXPECT_EQ(tractor.driverEmoji->sprite, config.sadEmoji);

    AssignFarmManager(true);
    // Gives the collection time for the state check at which it notices the running booster.
    game.Platform().Advance(0.3);
    EXPECT_EQ(tractor.driverEmoji->sprite, config.veryHappyEmoji);
    EXPECT_TRUE(tractor.driverEmoji->GetNode().ActiveFlag());

    // Bought for good: the next start shows the premium look.
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    // The tractor is looked up again, because `tractor` was taken before the launch. The new start
    // also shows the first head, not the one worn when the game was left.
    EXPECT_EQ(TheTractor().frontRenderer->sprite, TheTractor().sprites.at(true).front);
    EXPECT_EQ(TheTractor().driverHeadRenderer->sprite, TheTractor().sprites.at(true).farmerHead);
}

TEST_F(TractorTest, TheSceneTractorWaitsAtTheGarageInArtTheSpriteTableHas) {
    Tractor& tractor = TheTractor();
    EXPECT_NEAR(tractor.GetNode().Position().x, -4.6f, 0.5f);
    EXPECT_NEAR(tractor.UnloadPosition(), 3.2f, 0.5f);
    // The store lies above the first field, so the drive out goes towards smaller y.
    EXPECT_GT(tractor.UnloadPosition(), At(0).TractorParkingPosition());
    std::ifstream in(std::filesystem::path(QUILLO_CONTENT_DIR) / "sprites.json");
    const auto table = nlohmann::ordered_json::parse(in);
    std::vector<std::string> names;
    for (const bool premium : {false, true}) {
        const TractorSprites& look = tractor.sprites.at(premium);
        // Names from both looks are gathered, so a premium sprite that is not on screen is checked
        // as well as those the renderers show now.
        names.insert(names.end(),
                     {look.front, look.back, look.farmerBody, look.farmerHead, look.farmerHead2});
    }
    for (const Engine::SpriteRenderer* renderer :
         tractor.GetNode().FindAllInChildren<Engine::SpriteRenderer>(true)) {
        names.push_back(renderer->sprite);
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(table.contains(name)) << name;
    }
}

TEST_F(TractorTest, AFarmManagerCarriesTheFirstFieldsHarvestIntoTheStoreWithoutATap) {
    Buy({0});
    // Assigned before the crate is filled, so the run is already waiting at the store and has to
    // notice the coins by itself.
    AssignFarmManager(false);
    Fill(0, 40.0);
    ASSERT_TRUE(game.Platform().RunUntil(
        [] { return SaveModule::LoadValue<double>("farm_coins", 0.0, false) > 0.0; }, 20.0));
    // The save already holds coins after the first unload step, so the full 40 in the store is
    // waited for separately.
    ASSERT_TRUE(game.Platform().RunUntil([] { return Store().Coins() >= 40.0; }, 20.0));
    EXPECT_NEAR(Store().Coins(), 40.0, 1e-9);
    // And again, for as long as the manager stays.
    Fill(0, 25.0);
    // The store keeps its first 40, so the second harvest of 25 brings it to 65.
    ASSERT_TRUE(game.Platform().RunUntil([] { return Store().Coins() >= 65.0; }, 30.0));
}

}  // namespace
}  // namespace Gameplay::Farm
