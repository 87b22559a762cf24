/*
 * Checks the desktop's sandbox video and the scripted ad network through the notices they send.
 * The fixture collects notices in order, and the tests move time with the headless platform,
 * because notices arrive on frames and not inside ShowRewardedVideo. What matters is the exact
 * sequence: a reward is told apart from a mere close, and a refused request still ends in Closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Subscription.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/TapBox.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/SandboxButton.h"
#include "platform/services/ScriptedAdService.h"

namespace Platform {
namespace {

using N = RewardedAdNotice;
using Results = std::vector<RewardedAdNotice>;

struct AdServiceTest : ::testing::Test {
    Headless::HeadlessPlatform platform;
    Results results;
    // Holds the handlers' subscriptions for the whole test. They are declared after results, so
    // they are destroyed before the vector their handlers write to.
    std::vector<Engine::Subscription> subscriptions;

    void Listen(IRewardedAdService& service) {
        subscriptions.push_back(service.OnNotice.Subscribe([this](N notice) { results.push_back(notice); }));
    }
    static void Show(IRewardedAdService& service, const char* placement = "field_ad_counter") {
        service.ShowRewardedVideo(placement);
    }
};

struct DesktopAdServiceTest : AdServiceTest {
    // Takes the app from the base fixture's platform, which is already constructed when this
    // member is.
    DesktopAdService ads{platform.App()};
    void SetUp() override { Listen(ads); }
};

TEST_F(DesktopAdServiceTest, LettingTheVideoRunOutTellsEndedAndRewardedAndThenClosesIt) {
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    Show(ads);
    ASSERT_NE(ads.Overlay(), nullptr);
    EXPECT_EQ(ads.Countdown()->text, "Reward in 5");
    // Half a second is left and the text reads 1, so the countdown rounds up and does not show 0
    // while the video still runs.
    platform.Advance(DesktopAdService::kVideoSeconds - 0.5);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.Countdown()->text, "Reward in 1");
    EXPECT_TRUE(results.empty());

    // Carries the clock half a second past the end; the three notices must come in this order,
    // with Closed last.
    platform.Advance(1.0);
    EXPECT_EQ(results, (Results{N::Ended, N::Rewarded, N::Closed}));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(ads.Overlay(), nullptr);
    EXPECT_EQ(platform.App().GetScene().Find("SandboxAd"), nullptr);
}

TEST_F(DesktopAdServiceTest, TheCloseButtonOnlyClosesItAndTapsNeverReachTheGameBehind) {
    Engine::Scene& scene = platform.App().GetScene();
    Engine::Node& cameraNode = scene.CreateNode("GameCamera");
    cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
    auto& gameCamera = cameraNode.AddComponent<Engine::Camera>();
    Engine::Node& gameButton = scene.CreateNode("GameButton");
    // The button sits at the origin, in front of the camera at z -10, so a tap through that camera
    // would hit it if nothing lay above.
    gameButton.AddComponent<Engine::TapBox>().SetSize({100.0f, 100.0f});
    int gameTaps = 0;
    gameButton.AddComponent<SandboxButton>([&] { ++gameTaps; });

    Show(ads);
    platform.Frames(1);
    platform.Tap(gameButton, &gameCamera);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(ads.IsShowing());

    // Closing early must give Closed alone, without Ended or Rewarded, so the player gets nothing
    // for it.
    platform.Tap(*ads.CloseButton());
    EXPECT_FALSE(ads.IsShowing());
    platform.Frames(1);
    EXPECT_EQ(results, Results{N::Closed});
    EXPECT_EQ(scene.Find("SandboxAd"), nullptr);
    // The same tap now counts, which shows that the earlier one was stopped by the overlay and not
    // by a button that does not work.
    platform.Tap(gameButton, &gameCamera);
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(DesktopAdServiceTest, ASecondVideoAskedForWhileOnePlaysFailsAndClosesAndTheFirstPlaysOn) {
    Show(ads);
    Show(ads, "gift");
    EXPECT_TRUE(results.empty());  // notices come on a later frame
    platform.Frames(1);
    EXPECT_EQ(results, (Results{N::ShowFailed, N::Closed}));
    EXPECT_TRUE(ads.IsShowing());
    // The refused request must neither stop the first video nor lose its reward, so the full
    // sequence follows the two notices of the refusal.
    platform.Advance(DesktopAdService::kVideoSeconds + 0.1);
    EXPECT_EQ(results, (Results{N::ShowFailed, N::Closed, N::Ended, N::Rewarded, N::Closed}));
}

TEST_F(AdServiceTest, TheScriptedNetworkPlaysEachVideosTimelineOnRealTimeAndClosesWhatWasNotQueued) {
    ScriptedAdService ads(platform.App());
    Listen(ads);
    ads.QueueRewarded();
    // Each queued timeline serves one Show, in order. This one closes at once and rewards 0.3
    // seconds later, so a reward that arrives after the close is covered too.
    ads.Queue({{N::Closed}, {N::Rewarded, 0.3}});
    Show(ads);
    Show(ads);
    EXPECT_TRUE(results.empty());
    platform.Frames(1);
    // The first two notices belong to the first video and the last Closed to the second.
    EXPECT_EQ(results, (Results{N::Rewarded, N::Closed, N::Closed}));
    // 0.25 seconds is still short of the 0.3 of the late reward; the further 0.1 below goes past
    // it.
    platform.Advance(0.25);
    EXPECT_EQ(results.size(), 3u);
    platform.Advance(0.1);
    EXPECT_EQ(results, (Results{N::Rewarded, N::Closed, N::Closed, N::Rewarded}));

    results.clear();
    // The one queued entry goes to "gift", which stays silent for the whole ten seconds. "reward"
    // finds the queue empty and is closed, so a single Closed arrives.
    ads.QueueNeverFinishes();
    Show(ads, "gift");
    Show(ads, "reward");
    platform.Advance(10.0);
    EXPECT_EQ(results, Results{N::Closed});
    // Each Show is recorded with its placement, whether or not a timeline was queued for it.
    EXPECT_EQ(ads.Shown(),
              (std::vector<std::string>{"field_ad_counter", "field_ad_counter", "gift", "reward"}));

    ads.SetAvailable(false);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.SetConsent(true);
    ads.SetPaused(true);
    ads.SetPaused(false);
    ads.Initialize("0a1b2c3d", "device", "PlayerLevel");
    EXPECT_EQ(ads.Consent(), true);
    EXPECT_EQ(ads.Pauses(), (std::vector<bool>{true, false}));
    EXPECT_EQ(ads.InitializeCount(), 1);
    EXPECT_EQ(ads.Segment(), "PlayerLevel");
}

}  // namespace
}  // namespace Platform
