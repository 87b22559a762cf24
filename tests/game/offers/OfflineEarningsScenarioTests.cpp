/*
 * Plays offline earnings from end to end: a player with a managed field and farm quits, returns
 * hours later, claims by video or exit button, and restarts again. SetUp creates a positive
 * passive income and remembers its rate, and ReturnAfter relaunches the game with the clock moved
 * on. The tests then compare the earnings shown with the time away, and the coins with what was
 * held before the claim. They also check that one absence pays once, across resumes, pauses,
 * restarts and a crash right after payment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/ManagerRecords.h"
#include "game/OfflineEarningsPlayer.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/offers/rewards/PassiveIncomeRewardRework.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/TimeSpanExtensions.h"

namespace OffersTests {
namespace {

using Core::Modules::SaveModule;
using Engine::TimeSpan;
using Gameplay::Managers::ManagerBoosterType;

// A player past the farm tutorial with field 0 and the farm managed, who quits and comes back later.
struct OfflineEarningsScenarioTest : ::testing::Test {
    GameTests::GameSession game{true, GameTests::PastFarmTutorialSave()};
    // Coins a second, read from the save in SetUp once the managers are assigned. Expected
    // earnings are computed from it, so the tests do not depend on balance numbers.
    double rate = 0.0;

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        game.Platform().Advance(1.0);
        // The field is marked as purchased before it gets a manager, so the manager joins a field
        // the player owns.
        SaveModule::SaveValue<bool>("field_0_isPurchased", true, false);
        Core::Game::References()->fields.front()->ManagersCollection().AssignManager(
            GameTests::ManagerRecord("grower", "fields_managers", ManagerBoosterType::IncreaseWorkSpeed));
        Core::Modules::ReferenceModule::ComponentOn<Gameplay::Farm::Farm>(
            &Core::Modules::ReferenceModule::farm)
            ->ManagersCollection()
            .AssignManager(GameTests::ManagerRecord("driver", "tractor_managers",
                                                    ManagerBoosterType::IncreaseDrivingSpeed));
        rate = SaveModule::LoadValue<double>("passive_income", 0.0, false);
        // A missing key loads as 0. With a rate of 0 there would be no earnings and the payment
        // checks would prove nothing, so the setup stops here.
        ASSERT_GT(rate, 0.0);
        game.Platform().Advance(1.0);
    }

    // Quits, and starts again that long after, online.
    void ReturnAfter(TimeSpan away) {
        // The clock moves between the launch and the game becoming ready, so the startup that
        // settles the absence already sees the later time. The tests look the view up again after
        // this call, as it belongs to the new run.
        game.Launch();
        game.Platform().ShiftNow(away);
        ASSERT_TRUE(game.RunUntilReady());
        // Going online waits until the game is ready, and the last second gives the offline
        // earnings view time to appear.
        game.Reachability().SetOnline(true);
        SDK::InternetConnectionChecker::ForceSingleCheck();
        game.Platform().Advance(1.0);
    }

    static double Coins() { return Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Current(); }
    // Counts lines, not matches, over the log kept so far, so a text that was shown twice gives 2
    // even if both showings looked alike.
    int LinesWith(const std::string& text) {
        int count = 0;
        for (const auto& line : game.Platform().LogLines()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(OfflineEarningsScenarioTest, FiveHoursAwayTheVideoPaysTwiceTheEarningsOnce) {
    ReturnAfter(TimeSpan::FromHours(5));
    auto& view = GameTests::OfflineEarningsView();
    ASSERT_TRUE(view.IsVisible());
    // A copy, so the amounts stay available after the claim has changed what the view holds.
    const auto held = view.HeldEarnings();
    ASSERT_TRUE(held.has_value());
    EXPECT_FALSE(held->isCity);
    // The five hours and the seconds the start took, at the module's rate with no ad boost.
    EXPECT_GE(held->timeAway.TotalSeconds(), 5.0 * 3600.0);
    // Starting the game takes some seconds of game time, which count as time away; the test allows
    // fewer than 15 of them.
    EXPECT_LT(held->timeAway.TotalSeconds(), 5.0 * 3600.0 + 15.0);
    const double earnings = held->reward;
    // Only whole seconds are paid. For example, 18004.7 s away at a rate of 10 would give 18004
    // times 10, or 180040 coins.
    EXPECT_DOUBLE_EQ(earnings, std::floor(held->timeAway.TotalSeconds()) * rate);
    auto* reward = dynamic_cast<Interface::ConfigurableComponents::Rewards::PassiveIncomeRewardRework*>(
        view.window->LiveReward());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->regularAmount->text, Utils::CalcUtils::FormatNumber(earnings, false));
    EXPECT_EQ(reward->elapsedTime->text,
              Utils::Extensions::TimeSpanExtensions::ToGameFormat(held->timeAway, true));

    // One absence, one view: a resume and a pause while it is open offer nothing more.
    Core::Game::OnLoad();
    game.Platform().Pause(true);
    game.Platform().Pause(false);
    game.Platform().Advance(1.0);
    EXPECT_EQ(LinesWith("Offline earnings shown: "), 1);
    EXPECT_EQ(LinesWith("Show() - passive income view"), 1);

    const double before = Coins();
    // The rewarded answer is queued before the tap, because the tap opens the video that uses it.
    game.Ads().QueueRewarded();
    game.Platform().Tap(GameTests::OfflineEarningsMultiplierButton());
    GameTests::PlayOutOfflineClaim(game.Platform());
    // Comparing the whole list checks the placement and also that a single video was shown.
    EXPECT_EQ(game.Ads().Shown(), (std::vector<std::string>{"passive_income"}));
    EXPECT_FALSE(view.IsVisible());
    EXPECT_DOUBLE_EQ(Coins(), before + 2.0 * earnings);

    Core::Game::OnLoad();
    game.Platform().Advance(1.0);
    EXPECT_FALSE(view.IsVisible());
    // The claimed five hours must be settled in the save too. If the old leave date survived the
    // restart, the same absence would be offered again.
    ReturnAfter(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(GameTests::OfflineEarningsView().IsVisible());
    EXPECT_DOUBLE_EQ(Coins(), before + 2.0 * earnings);
}

TEST_F(OfflineEarningsScenarioTest, AKillRightAfterTheClaimNeitherLosesNorRepeatsIt) {
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "video" : "exit button");
        ReturnAfter(TimeSpan::FromHours(3));
        auto& view = GameTests::OfflineEarningsView();
        ASSERT_TRUE(view.IsVisible());
        const double earnings = GameTests::OfflineEarningsShown();
        ASSERT_GT(earnings, 0.0);
        // Read again in each pass, since the second one starts with the coins paid in the first.
        const double before = Coins();
        if (watch) {
            game.Ads().QueueRewarded();
            game.Platform().Tap(GameTests::OfflineEarningsMultiplierButton());
        } else {
            game.Platform().Tap(view.exitButton->GetNode());
        }
        // Paid as the claim pop-up starts; the game dies before it ends.
        game.Platform().RunUntil([before] { return Coins() > before; }, 5.0);
        game.Platform().CrashWithoutSync();
        ReturnAfter(TimeSpan::FromSeconds(1));
        EXPECT_FALSE(GameTests::OfflineEarningsView().IsVisible());
        // Equality catches both errors. A total that is too low means the payment was lost in the
        // crash, and one that is too high means the absence was paid again after the restart.
        EXPECT_DOUBLE_EQ(Coins(), before + (watch ? 2.0 : 1.0) * earnings);
    }
}

}  // namespace
}  // namespace OffersTests
