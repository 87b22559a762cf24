/*
 * Runs a game session and checks the boosters: units in the inventory, running states found by
 * multiplier, the ad boost, the porters booster and what a relaunch restores. AddBooster gives
 * units, UseBooster turns one into running time, and the multipliers are read back from the
 * module. Time moves in two ways: ShiftNow moves the clock, as if the game were closed, while
 * Advance plays on, so the once-a-second refresh gets to run. After Launch a test calls Ready
 * again to take the module of the new run, and it syncs the save before launching so that there is
 * something to restore.
 */
#include "game/core/modules/BoostersModule.h"

#include <gtest/gtest.h>

#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/managers/FarmManager.h"

namespace Core::Modules {
namespace {

using Gameplay::Boosters::Booster;

struct BoostersTest : ::testing::Test {
    GameTests::GameSession game;
    BoostersModule* boosters = nullptr;

    void SetUp() override { Ready(); }
    void Ready() {
        ASSERT_TRUE(game.RunUntilReady());
        boosters = Game::Get<BoostersModule>();
    }
    // A multiplier without a state gives 0, while a state that has run out can give a negative
    // number. The relaunch test relies on that difference.
    double MinutesLeftOf(float multiplier) {
        auto* state = boosters->BoosterStates()->Find(multiplier);
        return state ? state->TimeLeft().TotalMinutes() : 0.0;
    }
};

// Made without the fixture, whose SetUp would already have played the game to its ready state.
TEST(BoostersBeforeReady, MultipliersAreOneFromTheStart) {
    GameTests::GameSession game;
    auto* boosters = Game::Get<BoostersModule>();
    EXPECT_EQ(boosters->CurrentBoostersMultiplier(), 1.0f);
    EXPECT_EQ(boosters->CurrentPortersBooster(), 1.0f);
    EXPECT_EQ(boosters->CurrentGlobalMultiplier(), 1.0f);
}

TEST_F(BoostersTest, UsingTheSameBoosterTwiceExtendsOneState) {
    const Booster x2(2.0f, 20.0f);
    boosters->AddBooster(x2, 2);
    boosters->UseBooster(x2);
    boosters->UseBooster(x2);
    EXPECT_EQ(boosters->UnitsOf(x2), 0);
    // Two uses of 20 minutes end in one state of 40 minutes, because states are told apart by
    // multiplier.
    EXPECT_NEAR(MinutesLeftOf(2.0f), 40.0, 1e-6);
    EXPECT_EQ(boosters->BoosterStates()->entries.size(), 1u);
    // The second use adds time, not strength: the multiplier stays 2, while the counter below
    // counts both uses.
    EXPECT_EQ(boosters->CurrentBoostersMultiplier(), 2.0f);
    EXPECT_EQ(boosters->BoostersCounter(), 2);
    EXPECT_TRUE(boosters->UsedAnyBooster());
    boosters->UseBooster(x2);  // none left: nothing happens
    EXPECT_EQ(boosters->BoostersCounter(), 2);
}

TEST_F(BoostersTest, RunningMultipliersAddUpAndTheAdBoostMultiplies) {
    const Booster x3(3.0f, 10.0f);
    const Booster x2(2.0f, 30.0f);
    boosters->AddBooster(x3, 1);
    boosters->AddBooster(x2, 1);
    boosters->UseBooster(x2);
    boosters->UseBooster(x3);
    // Running multipliers are added, 2 + 3 = 5, and not multiplied to 6.
    EXPECT_EQ(boosters->CurrentBoostersMultiplier(), 5.0f);
    // The one that ends first, not the strongest.
    ASSERT_TRUE(boosters->CurrentBooster().has_value());
    // The x3 booster has 10 minutes against 30 for x2, so it ends first although it was started
    // last.
    EXPECT_EQ(boosters->CurrentBooster()->first, 3.0f);
    boosters->EnableAdBoost();
    // The ad boost multiplies the sum: 5 x 2 = 10.
    EXPECT_EQ(boosters->CurrentGlobalMultiplier(), 10.0f);

    // Eleven minutes end the 10 minute x3 booster and leave x2 with about 19.
    game.Platform().ShiftNow(Engine::TimeSpan::FromMinutes(11));
    // A little over a second of play lets the refresh take the finished booster out of the
    // multiplier.
    game.Platform().Advance(1.1);
    EXPECT_EQ(boosters->CurrentBoostersMultiplier(), 2.0f);
}

TEST_F(BoostersTest, AdBoostStacksUpToItsCap) {
    boosters->EnableAdBoost(700);
    EXPECT_NEAR(boosters->AdBoostTimeLeft().TotalMinutes(), 700.0, 1e-6);
    boosters->EnableAdBoost();
    // An ad boost without an argument adds 120 minutes; 700 + 120 would be 820, so the cap holds
    // it at 720.
    EXPECT_NEAR(boosters->AdBoostTimeLeft().TotalMinutes(), 720.0, 1e-6);
    game.Platform().ShiftNow(Engine::TimeSpan::FromMinutes(800));
    boosters->EnableAdBoost();
    // After 800 minutes the 720 have run out. The new boost counts from now and not from the old
    // end date, which gives the full 120.
    EXPECT_NEAR(boosters->AdBoostTimeLeft().TotalMinutes(), 120.0, 1e-6);
}

TEST_F(BoostersTest, PortersBoosterDoublesForItsDuration) {
    boosters->EnablePortersBooster();
    EXPECT_EQ(boosters->CurrentPortersBooster(), 2.0f);
    // 241 seconds is one more than the booster's 4 minutes.
    game.Platform().Advance(241.0);
    EXPECT_EQ(boosters->CurrentPortersBooster(), 1.0f);
}

TEST_F(BoostersTest, TinyBoostersAreRefusedAndTheInventoryRegroupsOnRelaunch) {
    // The inventory already lists the configured boosters, so the refusal is checked against this
    // count and not against zero.
    const auto listed = boosters->BoostersInventory().size();
    // 0.005 minutes is 0.3 seconds.
    boosters->AddBooster(Booster(2.0f, 0.005f), 1);
    EXPECT_EQ(boosters->BoostersInventory().size(), listed);
    boosters->AddBooster(Booster(5.0f, 5.0f), 3);
    boosters->AddBooster(Booster(2.0f, 20.0f), 1);
    boosters->UseBooster(Booster(2.0f, 20.0f));
    // The save holds one entry for each unit: three for x5 and none for the x2 that was used. The
    // next launch groups them again, so UnitsOf gives 3.
    EXPECT_EQ(SaveModule::LoadGlobalValue<std::vector<Booster>>("boosters_list", {}).size(), 3u);
    SaveModule::SyncMemoryFile();

    game.Launch();
    // Shifted after Launch but before Ready, so the 20 minute booster is already over when the
    // game becomes ready.
    game.Platform().ShiftNow(Engine::TimeSpan::FromMinutes(30));
    Ready();
    EXPECT_EQ(boosters->UnitsOf(Booster(5.0f, 5.0f)), 3);
    // The x2 booster ran out while the game was closed.
    EXPECT_EQ(boosters->CurrentBoostersMultiplier(), 1.0f);
    // Below zero, not 0: the finished state is still in the list after loading, about ten minutes
    // past its end.
    EXPECT_LT(MinutesLeftOf(2.0f), 0.0);
}

// Buildings read the multiplier when the game becomes ready; the once-a-second refresh would come too late.
TEST_F(BoostersTest, ARunningBoosterCountsFromTheMomentTheGameIsReady) {
    const Booster x2(2.0f, 20.0f);
    boosters->AddBooster(x2, 1);
    boosters->UseBooster(x2);
    SaveModule::SyncMemoryFile();

    game.Launch();
    // Starts at 0, a value the multiplier does not have even without boosters, so an event that is
    // not heard cannot pass for a result.
    float atReady = 0.0f;
    // Subscribed after the game's own modules, so it hears the event after them.
    Engine::Subscription ready = SDK::RemoteConfig::OnGameReady.Subscribe(
        [&atReady] { atReady = Game::Get<BoostersModule>()->CurrentBoostersMultiplier(); });
    Ready();
    EXPECT_EQ(atReady, 2.0f);
}

}  // namespace
}  // namespace Core::Modules

namespace Core::Modules {
namespace {

TEST_F(BoostersTest, EveryConfiguredBoosterIsListedOnceTheConfigurationIsChecked) {
    const auto& configured = Game::Economy().GlobalBoosters();
    ASSERT_FALSE(configured.empty());
    for (const auto& booster : configured) {
        // Configured boosters are listed with zero units, so the inventory can show them before
        // the player has one.
        EXPECT_EQ(boosters->UnitsOf(booster), 0);
    }
    EXPECT_EQ(boosters->BoostersInventory().size(), configured.size());
    boosters->SaveBoosters();
    // One saved entry stands for one unit, so a list of boosters without units saves as empty.
    EXPECT_TRUE(SaveModule::LoadGlobalValue<std::vector<Booster>>("boosters_list", {}).empty());
}

}  // namespace
}  // namespace Core::Modules

namespace Core::Modules {
namespace {

TEST_F(BoostersTest, IconsFollowTheMultipliersColour) {
    const auto* config = Game::Get<ConfigModule>();
    ASSERT_FALSE(config->boostersIcons.empty());
    const std::string* blue = Engine::Find(config->boostersIcons, std::string("blue"));
    ASSERT_NE(blue, nullptr);
    // The icon is found in two steps, from the multiplier to its colour and from the colour to the
    // icon.
    EXPECT_EQ(boosters->GetBoosterIcon(2.0f), *blue);
    // A multiplier without a colour takes the first icon.
    EXPECT_EQ(boosters->GetBoosterIcon(7.5f), config->boostersIcons.front().second);
}

// The clock set back a week between two runs: no boost shows more time than its full length, the saved end
// dates are rewritten to that, and an ad watch in that state adds time instead of taking it away.
TEST_F(BoostersTest, AClockSetBackCannotStretchABoost) {
    const Booster x2(2.0f, 20.0f);
    boosters->AddBooster(x2, 1);
    boosters->UseBooster(x2);
    boosters->EnableAdBoost();
    boosters->EnablePortersBooster();
    SaveModule::SyncMemoryFile();
    // The saved end dates now lie a week too far ahead: the 20 minute booster would show 7 days
    // and 20 minutes.
    game.Platform().ShiftNow(-Engine::TimeSpan::FromDays(7));
    game.Launch();
    Ready();

    const double adCap = boosters->MaxAdBoostDuration();
    // The times are taken as soon as the game is ready, before more play, so the limit has to hold
    // already when a time is read.
    const struct {
        const char* what;
        double minutesLeft;
        double fullMinutes;
    } cases[] = {
        {"booster", MinutesLeftOf(2.0f), 20.0},
        {"ad boost", boosters->AdBoostTimeLeft().TotalMinutes(), adCap},
        {"porters booster", boosters->PortersBoosterTimeLeft().TotalMinutes(), 4.0},
    };
    for (const auto& c : cases) {
        EXPECT_GT(c.minutesLeft, 0.0) << c.what;
        // The small margin allows for rounding when a time span is turned into minutes.
        EXPECT_LE(c.minutesLeft, c.fullMinutes + 1e-6) << c.what;
    }
    game.Platform().Advance(1.5);  // a refresh writes the held end dates back
    const Engine::DateTime now = game.Platform().Now();
    // These compare the stored end dates and not the time left, which is held to its limit on
    // reading and would hide a date that was not rewritten.
    EXPECT_LE((boosters->AdBoostTime() - now).TotalMinutes(), adCap);
    EXPECT_LE((boosters->PortersBoosterTime() - now).TotalMinutes(), 4.0);
    EXPECT_LE((boosters->BoosterStates()->Find(2.0f)->endDate - now).TotalMinutes(), 20.0);

    // The held ad boost stands just under its cap by now, so the new one can add only the few
    // seconds played since. It must not start over at 120 minutes.
    const double before = boosters->AdBoostTimeLeft().TotalMinutes();
    boosters->EnableAdBoost();
    const double after = boosters->AdBoostTimeLeft().TotalMinutes();
    EXPECT_GE(after, before);
    EXPECT_LE(after, adCap + 1e-6);

    // Twenty minutes later the booster is over, as it would have been without the clock change.
    game.Platform().Advance(20.0 * 60.0 + 2.0, 0.5);
    // About 1203.5 seconds have been played since the relaunch, past the 1200 of the booster's
    // full length.
    EXPECT_FALSE(boosters->BoosterStates()->Find(2.0f)->IsActive());
    EXPECT_EQ(boosters->CurrentBoostersMultiplier(), 1.0f);
}

TEST_F(BoostersTest, AManagersBoosterAndCooldownAreHeldToTheirLengths) {
    // The manager is built by hand; the fixture is needed for the game clock that its times are
    // measured against.
    Gameplay::Managers::FarmManager manager;
    manager.Quality = Gameplay::Managers::ManagerQuality::Common;
    const Engine::DateTime now = game.Platform().Now();
    manager.boosterEndDate = now + Engine::TimeSpan::FromDays(7);
    const double duration = manager.EffectDuration();
    EXPECT_NEAR(manager.TimeLeft().TotalMinutes(), duration, 1e-6);
    // The cooldown follows the effect, so the time until the next use is what is left of the
    // effect plus the whole cooldown.
    EXPECT_NEAR(manager.CooldownLeft().TotalMinutes(), duration + manager.EffectCooldown(), 1e-6);
    manager.CapBoosterEnd();
    // The dates can be compared exactly, because no time is played between reading the clock and
    // capping.
    EXPECT_EQ(manager.boosterEndDate, now.AddMinutes(duration));
    // A booster within its length is left as it is.
    manager.boosterEndDate = now.AddMinutes(duration / 2);
    // The cap is an upper limit: half the duration is below it, so the end date must not be pushed
    // out to the full length.
    manager.CapBoosterEnd();
    EXPECT_EQ(manager.boosterEndDate, now.AddMinutes(duration / 2));
}

}  // namespace
}  // namespace Core::Modules
