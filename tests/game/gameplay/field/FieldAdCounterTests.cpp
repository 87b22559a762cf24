/*
 * Plays the offer to unlock a field with rewarded videos, from the tap on its button to the
 * purchase. A test brings the counter on screen, queues what the ad network will answer, and then
 * taps and reads the count and the list of videos shown. The queue has to be filled before the
 * tap, as each video started takes the next answer from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/services/ads/AdManager.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace Gameplay::Farm {
namespace {

// The ad counter played through the button, the game's ad entry point and the scripted ad network.
struct FieldAdCounterTest : ::testing::Test {
    static constexpr int kField = 2;
    GameTests::GameSession game;

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        game.Reachability().SetOnline(true);
        // The checker is made to look again once the network is on, so the test does not depend on
        // when it would next look by itself.
        SDK::InternetConnectionChecker::ForceSingleCheck();
        game.Platform().Frames(1);
    }
    static Field& At(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }
    // Buys the fields before it and waits until its ad counter has slid in.
    FieldView& ShowCounterOf(int number) {
        Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(1e12, true);
        for (int i = 0; i < number; ++i) {
            At(i).PurchaseForCoins();
            // Each purchase is followed by a reveal, which is played out before the next field is
            // bought.
            GameTests::PassReveal(game.Platform());
        }
        const auto& counter =
            Core::Game::Economy().FieldsAdCounters().at(0).at(static_cast<std::size_t>(number));
        // The wait from the economy table is skipped by moving the clock; the 1.5 s after it run
        // as frames, so that the slide can play.
        game.Platform().ShiftNow(Engine::TimeSpan::FromSeconds(counter.secondsToShow));
        game.Platform().Advance(1.5);
        FieldView& view = *At(number).View();
        // Not an ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(view.IsAdCounterShown());
        return view;
    }
    // Past the grace that a close without a reward waits for.
    void TapAd(FieldView& view) {
        game.Platform().Tap(view.adCounterButton->GetNode());
        game.Platform().Advance(0.6);
    }
};

TEST_F(FieldAdCounterTest, RewardedVideosBuyTheFieldAtItsCountAndAClosedOneCountsNothing) {
    FieldView& view = ShowCounterOf(kField);
    const int ads = Core::Game::Economy().FieldsAdCounters().at(0).at(kField).adsToUnlock;
    ASSERT_EQ(ads, 3);

    // With 3 ads to unlock, the queue is rewarded, closed, rewarded, rewarded: four videos for
    // three rewards.
    game.Ads().QueueRewarded();
    game.Ads().QueueClosed();
    game.Ads().QueueRewarded(ads - 1);
    TapAd(view);
    EXPECT_EQ(At(kField).AdCounter(), 1);
    TapAd(view);
    EXPECT_EQ(At(kField).AdCounter(), 1);
    EXPECT_EQ(view.adCounter->text, "1/" + std::to_string(ads));
    for (int i = 1; i < ads; ++i) {
        // Checked at counts 1 and 2, so the field cannot have been bought early.
        EXPECT_FALSE(At(kField).IsPurchased());
        TapAd(view);
    }
    EXPECT_EQ(At(kField).AdCounter(), ads);
    EXPECT_TRUE(At(kField).IsPurchased());
    EXPECT_EQ(game.Ads().Shown(), std::vector<std::string>(ads + 1, FieldView::kAdPlacement));
}

TEST_F(FieldAdCounterTest, WhileAVideoPlaysTapsAreIgnoredAndOneThatNeverClosesEndsUnrewardedOnItsTimeOut) {
    FieldView& view = ShowCounterOf(kField);
    game.Ads().QueueNeverFinishes();
    // Meant for the tap after the time-out. If the second tap were not ignored, it would use this
    // answer up and two videos would be shown.
    game.Ads().QueueRewarded();
    TapAd(view);
    TapAd(view);
    game.Platform().Advance(5.0);
    EXPECT_TRUE(Core::Game::Get<Core::Modules::InterfaceModule>()->IsPlayingAd());
    EXPECT_EQ(game.Ads().Shown().size(), 1u);
    EXPECT_EQ(At(kField).AdCounter(), 0);

    // Counted from here, a whole time-out is more than enough, as the video has been running for
    // some seconds already.
    game.Platform().Advance(SDK::AdManager::kCloseTimeout);
    EXPECT_FALSE(Core::Game::Get<Core::Modules::InterfaceModule>()->IsPlayingAd());
    EXPECT_EQ(At(kField).AdCounter(), 0);
    TapAd(view);
    EXPECT_EQ(At(kField).AdCounter(), 1);
}

TEST_F(FieldAdCounterTest, ADoubleTapGivesOneVideoAndOneReward) {
    FieldView& view = ShowCounterOf(kField);
    game.Ads().Queue({{Platform::RewardedAdNotice::Rewarded, 0.3}, {Platform::RewardedAdNotice::Closed}});
    // Tapped directly, since TapAd would let 0.6 s pass between the two taps.
    game.Platform().Tap(view.adCounterButton->GetNode());
    game.Platform().Tap(view.adCounterButton->GetNode());
    game.Platform().Advance(1.0);
    EXPECT_EQ(game.Ads().Shown().size(), 1u);
    EXPECT_EQ(At(kField).AdCounter(), 1);
}

}  // namespace
}  // namespace Gameplay::Farm
