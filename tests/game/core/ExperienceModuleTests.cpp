/*
 * Drives the rank and experience rules in a running game, from thresholds and pacing to the
 * rank-up screen. Activities and a passive gain over time add experience; at the threshold
 * OnRankComplete fires and the rank freezes with its reward unclaimed, until RankUp or the next
 * start moves it on and sets the counters to 0. ExperienceTest puts the module into a chosen state
 * and counts its events, and RankUpViewTest builds on it with taps and key presses. Remote values
 * take effect when they are parsed, so a change must come before the game is ready or be followed
 * by a parse.
 */
#include "game/core/modules/ExperienceModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/views/RankUpView.h"

namespace Core::Modules {
namespace {

using Enums::ExperienceActivity;
using Gameplay::Boosters::Booster;

struct ExperienceTest : ::testing::Test {
    GameTests::GameSession game;
    // Belongs to the game started first: a test that launches again has to fetch the module anew.
    ExperienceModule* experience = Game::Get<ExperienceModule>();
    int activities = 0;
    int completions = 0;
    // The subscriptions are declared after game, so they are destroyed before it. They count from
    // the start, before the game is ready.
    Engine::Subscription activityCount = experience->OnActivity.Subscribe([this] { ++activities; });
    Engine::Subscription completionCount = experience->OnRankComplete.Subscribe([this] { ++completions; });

    // Not called from a SetUp here, since the thresholds test first looks at the module before the
    // configuration is settled.
    bool Ready() { return game.RunUntilReady(); }
    // A rank in progress: its experience and its passive seconds so far.
    void Place(int rank, float experienceSoFar, float elapsed) {
        experience->SetRank(rank);
        experience->SetExperience(experienceSoFar);
        experience->SetElapsedSeconds(elapsed);
    }
    static Gameplay::Farm::Field& Field(int number) {
        return *Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }
    // By its buy button, unless a screen covers the farm.
    void BuyFieldZero(bool byTap = true) {
        Game::Get<CurrencyModule>()->Coins().Add(10.0, true);
        if (byTap) {
            game.Platform().Tap(Field(0).View()->purchaseButton->GetNode());
            game.Platform().Frames(2);
        } else {
            Field(0).PurchaseForCoins();
        }
        ASSERT_TRUE(Field(0).IsPurchased());
        // The field's reveal counts as an open screen: a player bursts the pack and skips it.
        GameTests::PassReveal(game.Platform());
    }
    void Reparse(const std::string& params, const std::string& rankUps) {
        // Both values are parsed in one call, so a test of one of them has to say what the other
        // holds.
        SDK::RemoteConfig::ExperienceParams.SetValue(params);
        SDK::RemoteConfig::FirstRankUps.SetValue(rankUps);
        experience->ParseRemoteParams();
    }
};

TEST_F(ExperienceTest, ThresholdsFollowTheFirstRankUpsThenTheParameters) {
    // Before the configuration is settled the compiled parameters stand and no list is read.
    EXPECT_EQ(experience->MaxExperiencePoints(), 1000);
    ASSERT_TRUE(Ready());
    for (const auto& [rank, threshold] :
         std::vector<std::pair<int, int>>{{1, 160}, {2, 200}, {3, 250}, {4, 400}}) {
        experience->SetRank(rank);
        EXPECT_EQ(experience->MaxExperiencePoints(), threshold) << rank;
    }
    experience->SetRank(2);
    experience->SetExperience(50.0f);
    EXPECT_FLOAT_EQ(experience->Progress(), 0.25f);
    EXPECT_FLOAT_EQ(experience->ExperienceToRankUp(), 150.0f);
}

TEST_F(ExperienceTest, PacingRefusesActivityExperienceThatWouldEndTheRankTooSoon) {
    ASSERT_TRUE(Ready());
    // 30 s in, 100 of 200: an upgrade of 5 leaves 95 to go, 30 + 95 >= 100.
    Place(2, 100.0f, 30.0f);
    experience->AddExperience(ExperienceActivity::Upgrade, 1);
    EXPECT_FLOAT_EQ(experience->Experience(), 105.0f);
    // 50 s in, 190 of 200: a carton tap of 3 leaves 7, 50 + 7 < 100.
    Place(2, 190.0f, 50.0f);
    experience->AddExperience(ExperienceActivity::CartonTap, 1);
    EXPECT_FLOAT_EQ(experience->Experience(), 190.0f);
    // The refused carton tap counts as well: listeners hear of an activity whether or not it earns
    // anything.
    EXPECT_EQ(activities, 2);

    // Rank 1 never refuses and never earns passively.
    Place(1, 100.0f, 0.0f);
    // 100 + 59 would leave 1 point of 160 with no seconds elapsed, the sort of gain that a later
    // rank refuses.
    EXPECT_FALSE(experience->ShouldDisableActivities(59.0f));
    game.Platform().Advance(5.0);
    EXPECT_FLOAT_EQ(experience->Experience(), 100.0f);
    EXPECT_FLOAT_EQ(experience->ElapsedSeconds(), 0.0f);
    experience->AddExperience(ExperienceActivity::FieldPurchase, 1);
    // The 70 points take the total past the threshold of 160, and the surplus isn't cut off.
    EXPECT_FLOAT_EQ(experience->Experience(), 170.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ExperienceTest, AReachedThresholdFreezesTheRankUntilTheRankUp) {
    ASSERT_TRUE(Ready());
    Place(2, 195.0f, 0.0f);
    // Meeting the threshold of 200 exactly is enough. This overload takes points directly and
    // raises no activity, so the count checked below is 1, for the upgrade alone.
    experience->AddExperience(5.0f);
    EXPECT_FALSE(experience->IsRankRewardClaimed());
    EXPECT_EQ(completions, 1);

    // Frozen: nothing is added, activities are still heard, the passive seconds still count.
    experience->AddExperience(ExperienceActivity::Upgrade, 3);
    experience->AddExperience(1.0f);
    const float elapsed = experience->ElapsedSeconds();
    game.Platform().Advance(3.0);
    EXPECT_FLOAT_EQ(experience->Experience(), 200.0f);
    EXPECT_EQ(activities, 1);
    // Two of the three seconds are asked for, which leaves room for a tick that falls just outside
    // the advance.
    EXPECT_GE(experience->ElapsedSeconds(), elapsed + 2.0f);
    EXPECT_EQ(completions, 1);

    int rankChanges = 0;
    auto counting = experience->OnRankChange.Subscribe([&] { ++rankChanges; });
    experience->RankUp();
    EXPECT_EQ(experience->Rank(), 3);
    EXPECT_FLOAT_EQ(experience->Experience(), 0.0f);
    EXPECT_FLOAT_EQ(experience->ElapsedSeconds(), 0.0f);
    EXPECT_TRUE(experience->IsRankRewardClaimed());
    EXPECT_EQ(rankChanges, 1);
}

TEST_F(ExperienceTest, ARankLeftUnclaimedAtQuitRanksUpAtTheNextStart) {
    ASSERT_TRUE(Ready());
    Place(3, 240.0f, 0.0f);
    // 240 + 10 meets rank 3's threshold of 250, and the game is then quit without a call to
    // RankUp.
    experience->AddExperience(10.0f);
    ASSERT_FALSE(experience->IsRankRewardClaimed());
    SaveModule::SyncMemoryFile();
    game.Launch();
    // The member pointer belongs to the game before the launch, hence a fresh one. The test
    // doesn't wait for the game to be ready, so the rank-up has to happen during the launch
    // itself.
    auto* relaunched = Game::Get<ExperienceModule>();
    EXPECT_EQ(relaunched->Rank(), 4);
    EXPECT_FLOAT_EQ(relaunched->Experience(), 0.0f);
    EXPECT_TRUE(relaunched->IsRankRewardClaimed());
}

TEST_F(ExperienceTest, PassiveExperienceFollowsTheGlobalMultiplierUpToItsCap) {
    ASSERT_TRUE(Ready());
    auto* boosters = Game::Get<BoostersModule>();
    const auto paceOver = [&](double seconds) {
        const float experienceBefore = experience->Experience();
        const float elapsedBefore = experience->ElapsedSeconds();
        game.Platform().Advance(seconds);
        // Divides by the seconds the module itself counted, which may be one fewer than asked for;
        // dividing by the requested time would then make the pace look too low.
        const float ticks = experience->ElapsedSeconds() - elapsedBefore;
        EXPECT_GE(ticks, static_cast<float>(seconds) - 1.0f);
        return (experience->Experience() - experienceBefore) / ticks;
    };
    // Rank 4 needs 400 points, and the two measured stretches earn about 27 (5 x 1 and 5 x 4.33),
    // so the threshold can't freeze the gain midway.
    Place(4, 0.0f, 0.0f);
    EXPECT_NEAR(paceOver(5.0), 1.0, 1e-4);

    // The ad boost alone counts as a global booster (x2 by default).
    boosters->EnableAdBoost();
    // With a booster the pace is the multiplier / 15 + 1; with none it is plain 1, as measured
    // above, and not 1 / 15 + 1.
    EXPECT_NEAR(experience->CurrentPassiveExperience(), 2.0f / 15.0f + 1.0f, 1e-5);
    // Moves the ad boost's time to the earliest date so that it no longer counts, and the next
    // pace comes from the x50 booster alone.
    boosters->SetAdBoostTime(Engine::DateTime::Min());

    boosters->AddBooster(Booster(50.0f, 60.0f), 1);
    boosters->UseBooster(Booster(50.0f, 60.0f));
    EXPECT_NEAR(paceOver(5.0), 50.0 / 15.0 + 1.0, 1e-3);

    // Boosters in use add up: 50 + 85 = 135, and 135 / 15 + 1 = 10. The further 100 below would
    // give 235 / 15 + 1, about 16.7, which the cap brings back to 10.
    boosters->AddBooster(Booster(85.0f, 60.0f), 1);
    boosters->UseBooster(Booster(85.0f, 60.0f));
    EXPECT_FLOAT_EQ(experience->CurrentPassiveExperience(), 10.0f);  // x135: exactly the cap
    boosters->AddBooster(Booster(100.0f, 60.0f), 1);
    boosters->UseBooster(Booster(100.0f, 60.0f));
    EXPECT_FLOAT_EQ(experience->CurrentPassiveExperience(), 10.0f);
}

TEST_F(ExperienceTest, BadRemoteValuesKeepThePreviousOnes) {
    ASSERT_TRUE(Ready());
    // Copies, not references, so they keep the old values to compare with after a parse.
    const auto before = experience->Params;
    const std::vector<int> rankUps = experience->FirstRankUps();

    Reparse("{\"maxExperiencePoints\": \"many\"}", "160,x");
    EXPECT_EQ(experience->Params, before);
    EXPECT_EQ(experience->FirstRankUps(), rankUps);
    EXPECT_TRUE(game.Platform().HasLogLine("[Experience module] Couldn't parse remote experience params!"));
    EXPECT_TRUE(game.Platform().HasLogLine("[Experience module] Couldn't parse remote rank ups!"));

    // Thresholds of 0 or less would complete every rank at once and leave the progress without a divisor.
    for (const auto& [params, list] : std::vector<std::pair<std::string, std::string>>{
             {R"({"maxExperiencePoints": 0})", "160,0,250"}, {R"({"maxExperiencePoints": -5})", "-1"}}) {
        // Without this, the parameter warning from the first pair would also satisfy the check for
        // the second.
        game.Platform().ClearLogLines();
        Reparse(params, list);
        EXPECT_EQ(experience->Params, before) << params;
        EXPECT_EQ(experience->FirstRankUps(), rankUps) << list;
        EXPECT_TRUE(game.Platform().HasLogLine("Remote Config key experience_params is out of range"));
        EXPECT_TRUE(game.Platform().HasLogLine("Remote Config key first_rank_ups is out of range: " + list));
    }

    // A present activities table replaces the whole compiled one: a carton tap it leaves out earns nothing.
    Reparse(R"({"activities": {"upgrade": 6}})", "160,200,250");
    EXPECT_EQ(experience->Params.maxExperiencePoints, 1000);
    experience->AddExperience(ExperienceActivity::CartonTap, 1);
    EXPECT_FLOAT_EQ(experience->Experience(), 0.0f);
    experience->AddExperience(ExperienceActivity::Upgrade, 2);
    EXPECT_FLOAT_EQ(experience->Experience(), 12.0f);
    EXPECT_EQ(activities, 2);
}

TEST_F(ExperienceTest, BuyingAFieldAndUpgradingItEarnExperience) {
    ASSERT_TRUE(Ready());
    BuyFieldZero();
    EXPECT_FLOAT_EQ(experience->Experience(), 70.0f);
    int levelChanges = 0;
    auto counting = Field(0).MathParams()->OnLevelChange.Subscribe([&] { ++levelChanges; });
    Field(0).MathParams()->Upgrade(3);
    EXPECT_EQ(levelChanges, 1);
    // 70 for the purchase plus 3 x 5 for the upgrade: three levels in one call raise a single
    // level change but pay for each level.
    EXPECT_FLOAT_EQ(experience->Experience(), 85.0f);
    EXPECT_FALSE(game.Platform().HasLogLine("AddExperience is not built yet"));
}

// The rank-up view: it waits behind an open screen, and however it closes one completed rank gives one
// rank-up.
struct RankUpViewTest : ExperienceTest {
    InterfaceModule* interface = Game::Get<InterfaceModule>();
    Interface::ConfigurableComponents::Views::RankUpView* view =
        interface->Get<Interface::ConfigurableComponents::Views::RankUpView>();

    void SetUp() override {
        ASSERT_NE(view, nullptr);
        // Has to be set before the game becomes ready, which is when the list is read. Rank 1
        // takes the first entry, so the 70 points of one field purchase pass its 50 and complete
        // the rank.
        SDK::RemoteConfig::FirstRankUps.SetValue("50,200,250");
        ASSERT_TRUE(Ready());
    }
    void OpenOptions() {
        game.Platform().Tap(*interface->optionsButton.Get());
        game.Platform().Advance(1.0);
        ASSERT_TRUE(interface->IsAnyScreenOpened());
    }
    void WaitForExitButton() {
        ASSERT_TRUE(game.Platform().RunUntil([this] { return view->IsExitButtonVisible(); }, 5.0));
    }
    void ExpectRankedUpOnce() {
        // The declined reward's pop-up plays before the view closes.
        auto* claim = interface->claimAnimation.Get();
        ASSERT_TRUE(game.Platform().RunUntil([claim] { return claim == nullptr || !claim->IsBusy(); }, 10.0));
        game.Platform().Advance(1.0);
        EXPECT_FALSE(view->IsVisible());
        // Read from the save, with defaults that would fail these checks, so a value that was not
        // saved can't pass.
        EXPECT_EQ(SaveModule::LoadGlobalValue<int>("player_rank", 0), 2);
        // Started again from 0: at most what the few seconds of play since (the pop-up's included) earned.
        EXPECT_LT(SaveModule::LoadGlobalValue<float>("player_experience", -1.0f), 10.0f);
        EXPECT_GE(SaveModule::LoadGlobalValue<float>("player_experience", -1.0f), 0.0f);
        EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("rank_reward_claimed", false));
        // A second close of a closed view does nothing.
        view->Hide();
        game.Platform().PressKey(Engine::Key::Escape);
        game.Platform().Advance(1.0);
        EXPECT_EQ(experience->Rank(), 2);
    }
};

TEST_F(RankUpViewTest, WaitsBehindAnOpenScreenAndTheBackKeyClosesItOnceItsExitButtonIsUp) {
    OpenOptions();
    BuyFieldZero(false);
    EXPECT_EQ(completions, 1);
    game.Platform().Advance(1.0);
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(view->IsWaiting());

    game.Platform().PressKey(Engine::Key::Escape);
    game.Platform().Advance(1.0);
    ASSERT_TRUE(view->IsVisible());
    // The title shows the rank to come, while Rank() stays at 1 until the view closes.
    EXPECT_EQ(view->window->title->text, "Rank 2!");
    EXPECT_EQ(game.Platform().Sounds().CountOf("rank_up"), 1);
    EXPECT_EQ(experience->Rank(), 1);

    WaitForExitButton();
    // Declines the window, which pays its plain reward and then closes the view; the presses during the
    // pop-up do nothing.
    game.Platform().PressKey(Engine::Key::Escape);
    game.Platform().Advance(0.5);
    game.Platform().PressKey(Engine::Key::Escape);
    game.Platform().PressKey(Engine::Key::Escape);
    ExpectRankedUpOnce();
}

TEST_F(RankUpViewTest, ItsExitButtonRanksUpOnceAndTheRankStaysAfterARelaunch) {
    BuyFieldZero();
    game.Platform().Advance(1.0);
    ASSERT_TRUE(view->IsVisible());
    WaitForExitButton();
    for (int i = 0; i < 3; ++i) {
        game.Platform().Tap(view->exitButton->GetNode());
        game.Platform().Frames(2);
    }
    ExpectRankedUpOnce();

    SaveModule::SyncMemoryFile();
    game.Launch();
    // The claimed flag is saved along with the rank, so the start doesn't move it on to 3, as it
    // would for a rank left unclaimed.
    EXPECT_EQ(Game::Get<ExperienceModule>()->Rank(), 2);
}

}  // namespace
}  // namespace Core::Modules
