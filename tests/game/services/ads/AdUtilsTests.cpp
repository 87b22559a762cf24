/*
 * Plays scripted rewarded videos in a full game session and checks the one answer the caller gets,
 * when it comes, and what is counted, saved and reported. A test queues a timeline of network
 * notices, asks for a video through AdUtils::DisplayAd and lets time run. Playing and watching are
 * separate states: playing ends when the video closes, while watching lasts until the answer is
 * given. Sound, pause and the back key are tied to the video as well. Requests that cannot be
 * served end in a toast without an answer.
 */
#include "game/services/ads/AdUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/ErrorScreen.h"
#include "game/services/ads/AdManager.h"
#include "game/services/ads/RewardedAds.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace SDK {
namespace {

using N = Platform::RewardedAdNotice;
using Timeline = Platform::ScriptedAdService::Timeline;
using Core::Modules::SaveModule;

// The whole game, online, with analytics consent given, once the loading gate has passed.
struct RewardedVideoTest : ::testing::Test {
    GameTests::GameSession session{true};

    // The connection is set and checked before the game loads, so loading already runs online. The
    // record is cleared last, which keeps the start-up events out of the counts below.
    void SetUp() override {
        session.Reachability().SetOnline(true);
        InternetConnectionChecker::ForceSingleCheck();
        ASSERT_TRUE(session.RunUntilReady());
        session.Platform().Frames(2);
        session.Analytics().record.Clear();
    }
    Headless::HeadlessPlatform& Platform() { return session.Platform(); }
    double Now() { return session.App().RealTimeSinceLaunch(); }
    // Counts exact matches of "service:name", so a longer event name with the same beginning is
    // not included.
    int Events(const std::string& line) {
        const auto lines = session.Analytics().record.EventLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    Interface::Screens::ErrorScreen& Toast() {
        auto* toast =
            Core::Game::Get<Core::Modules::InterfaceModule>()->Get<Interface::Screens::ErrorScreen>();
        // ASSERT macros work only in functions returning void, so this one, which returns a
        // reference, has to use EXPECT.
        EXPECT_NE(toast, nullptr);
        return *toast;
    }
    bool Paused() { return Platform().Sounds().IsPaused(); }
};

TEST_F(RewardedVideoTest, EveryNoticeTimelineEndsInExactlyOneResultAtItsMoment) {
    // Here "at" is the time in seconds from the request to the answer, and "counted" tells whether
    // the saved number of watched videos goes up by one.
    struct Row {
        const char* name;
        Timeline timeline;
        bool result;
        double at;
        bool counted;
    };
    // After a close without a reward, the answer waits half a second. A reward at 0.3 s falls
    // inside the wait and answers true at 0.3; one at 0.8 s comes too late, so false was already
    // given at 0.5. If the video had ended before it closed, the wait runs out with true. A
    // reported failure or complete silence ends by its own timeout.
    const std::vector<Row> rows = {
        {"rewarded then closed", {{N::Rewarded}, {N::Closed}}, true, 0.0, true},
        {"closed then rewarded at 0.3 s", {{N::Closed}, {N::Rewarded, 0.3}}, true, 0.3, true},
        {"closed after it ended", {{N::Ended}, {N::Closed}}, true, 0.5, true},
        {"closed before its end", {{N::Closed}}, false, 0.5, false},
        {"show failed then closed", {{N::ShowFailed}, {N::Closed}}, false, 0.0, false},
        {"closed, rewarded too late at 0.8 s", {{N::Closed}, {N::Rewarded, 0.8}}, false, 0.5, false},
        {"show failed and no close", {{N::ShowFailed}}, false, AdManager::kShowFailedTimeout, false},
        {"nothing at all", {}, false, AdManager::kCloseTimeout, false},
        {"closed twice after its reward",
         {{N::Rewarded}, {N::Closed}, {N::Closed, 0.1}, {N::Rewarded, 1.0}},
         true,
         0.0,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdManager& manager = *AdManager::Instance();
        const int countBefore = manager.RewardedWatched();
        session.Analytics().record.Clear();
        session.Ads().Queue(row.timeline);
        // A list rather than a flag, so a second answer to the same request would show up in its
        // size.
        std::vector<std::pair<bool, double>> answers;
        const double shownAt = Now();
        AdUtils::DisplayAd("gift", [&](bool result) { answers.emplace_back(result, Now() - shownAt); });
        EXPECT_TRUE(AdManager::IsPlayingAd());
        EXPECT_TRUE(AdUtils::IsWatchingAd());
        EXPECT_TRUE(Paused());

        ASSERT_TRUE(Platform().RunUntil([&] { return !answers.empty(); }, row.at + 1.0));
        EXPECT_EQ(answers.front().first, row.result);
        EXPECT_NEAR(answers.front().second, row.at, 0.05);
        EXPECT_FALSE(AdManager::IsPlayingAd());
        EXPECT_FALSE(AdUtils::IsWatchingAd());
        EXPECT_FALSE(Paused());

        // Whatever the network still says about it changes nothing.
        Platform().Advance(2.0);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(manager.RewardedWatched(), countBefore + (row.counted ? 1 : 0));
        // The default of -1 tells a key that was not saved apart from a saved count of 0.
        EXPECT_EQ(SaveModule::LoadGlobalValue<int>(AdManager::kRewardedCountKey, -1),
                  manager.RewardedWatched());
        // The watch is reported once whatever the outcome; the reward event follows the result.
        EXPECT_EQ(Events("backend:ad_watch"), 1);
        EXPECT_EQ(Events("backend:ad_reward_gift"), row.result ? 1 : 0);
    }
}

TEST_F(RewardedVideoTest, ClosedFirstStatesPlayingEndsAtTheCloseAndTheResultWaitsForTheGrace) {
    session.Ads().Queue({{N::Ended}, {N::Closed}});
    std::optional<bool> answer;
    AdUtils::DisplayAd("gift", [&](bool result) { answer = result; });
    Platform().Frames(1);
    EXPECT_FALSE(AdManager::IsPlayingAd());
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(AdUtils::IsWatchingAd());
    // The video is closed, but the caller still waits: sound and the playing flag are already
    // back, while watching goes on until the grace time has run out.
    EXPECT_EQ(AdManager::Instance()->State(), RewardedState::ClosedFirst);
    Platform().Advance(AdManager::kGraceSeconds);
    // The script holds no reward notice, so true comes from the video having ended before its
    // close. An empty optional would not equal true, so a missing answer fails too.
    EXPECT_EQ(answer, true);
}

TEST_F(RewardedVideoTest, TheCounterSendsAdWatchedAtMultiplesOf25AndOnlyRequestsThroughDisplayAdCount) {
    AdManager& manager = *AdManager::Instance();
    // One below the multiple, so the next counted video makes 25.
    manager.SetRewardedWatched(24);
    // Reset so that the true checked below can come only from the counted video.
    AnalyticsManager::forceUpdateProperties = false;
    session.Ads().QueueRewarded();
    AdUtils::DisplayAd("gift", nullptr);
    Platform().Frames(2);
    EXPECT_EQ(manager.RewardedWatched(), 25);
    EXPECT_EQ(Events("attribution:ad_watched_25"), 1);
    EXPECT_TRUE(AnalyticsManager::forceUpdateProperties);

    // The developer step jumps over 25 and says nothing.
    session.Analytics().record.Clear();
    manager.SetRewardedWatched(20);
    manager.SetRewardedWatched(30);
    EXPECT_EQ(Events("attribution:ad_watched_30"), 0);

    // A video shown past DisplayAd answers nobody and counts nothing.
    session.Ads().QueueRewarded();
    manager.showRewardedVideo("gift");
    Platform().Frames(2);
    EXPECT_EQ(manager.RewardedWatched(), 30);
    EXPECT_FALSE(AdManager::IsPlayingAd());
}

// The refusal is checked before time moves on, so it must come from within the second call. The
// first video goes on to its reward at 0.2 s.
TEST_F(RewardedVideoTest, ASecondRequestIsRefusedAtOnceAndTheFirstGoesOn) {
    session.Ads().Queue({{N::Rewarded, 0.2}, {N::Closed}});
    std::optional<bool> first;
    std::optional<bool> second;
    AdUtils::DisplayAd("gift", [&](bool result) { first = result; });
    AdUtils::DisplayAd("reward", [&](bool result) { second = result; });
    EXPECT_EQ(second, false);
    EXPECT_EQ(session.Ads().Shown().size(), 1u);
    Platform().Advance(0.3);
    EXPECT_EQ(first, true);
}

TEST_F(RewardedVideoTest, OfflineOrWithoutAVideoTheToastShowsAndNothingAnswers) {
    bool answered = false;
    session.Ads().SetAvailable(false);
    AdUtils::DisplayAd("gift", [&](bool) { answered = true; });
    EXPECT_EQ(Events("backend:no_ads_to_show"), 1);
    EXPECT_TRUE(Toast().InfoWindowIsShowing());
    EXPECT_EQ(Toast().messageTmp->text, "No video available right now");
    // Leaves time for a late answer to show itself before the offline half begins.
    Platform().Advance(3.0);

    session.Ads().SetAvailable(true);
    session.Reachability().SetOnline(false);
    // Without a forced check, the checker would learn of the lost connection only at its next one.
    InternetConnectionChecker::ForceSingleCheck();
    Platform().Frames(2);
    AdUtils::DisplayAd("gift", [&](bool) { answered = true; });
    EXPECT_EQ(Toast().messageTmp->text, "No internet connection");
    Platform().Advance(3.0);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(session.Ads().Shown().empty());
    EXPECT_FALSE(AdUtils::IsWatchingAd());
}

TEST_F(RewardedVideoTest, TheBackKeyAndThePauseWaitForTheVideoAndWorkAgainAfterIt) {
    auto& module = *Core::Game::Get<Core::Modules::InterfaceModule>();
    Interface::InterfaceScreen* screen = module.screens.front().Get();
    screen->Show();
    Platform().Advance(1.0);
    // The reward is held back for a second, so that the key press and the pause below happen while
    // the video plays.
    session.Ads().Queue({{N::Rewarded, 1.0}, {N::Closed}});
    AdUtils::DisplayAd("gift", nullptr);
    Platform().PressKey(Engine::Key::Escape);
    Platform().Frames(2);
    EXPECT_TRUE(screen->IsVisible());
    Platform().Pause(true);
    Platform().Pause(false);
    // A pause during a video is not reported as the player leaving the game, and resuming does not
    // bring the sound back early.
    EXPECT_EQ(Events("backend:game_minimized"), 0);
    EXPECT_TRUE(Paused());
    Platform().Advance(1.5);
    EXPECT_FALSE(AdManager::IsPlayingAd());
    EXPECT_FALSE(Paused());
    // The same key and pause as before now take effect, which shows that they were held back by
    // the video alone.
    Platform().PressKey(Engine::Key::Escape);
    Platform().Frames(2);
    EXPECT_FALSE(screen->IsVisible());
    Platform().Pause(true);
    Platform().Pause(false);
    EXPECT_EQ(Events("backend:game_minimized"), 1);
}

TEST_F(RewardedVideoTest, TheStartPassesConsentUserAndSegmentAndThePauseReachesTheNetwork) {
    EXPECT_EQ(session.Ads().InitializeCount(), 1);
    EXPECT_EQ(session.Ads().Segment(), "PlayerLevel");
    // Consent for ads is separate from consent for analytics: the session was started with the
    // latter and this one is still false.
    EXPECT_EQ(session.Ads().Consent(), false);
    AdManager::SetAdsConsent(true);
    EXPECT_EQ(session.Ads().Consent(), true);
    EXPECT_TRUE(AdManager::AdsConsent());
    Platform().Pause(true);
    Platform().Pause(false);
    EXPECT_EQ(session.Ads().Pauses(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace SDK
