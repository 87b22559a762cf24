#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/TapBox.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/SandboxAdCloseButton.h"
#include "platform/services/ScriptedAdService.h"

namespace Platform {
namespace {

using Results = std::vector<RewardedAdResult>;

struct AdServiceTest : ::testing::Test {
    Headless::HeadlessPlatform platform;
    Results results;

    void Show(IRewardedAdService& service, const char* placement = "field_ad_counter") {
        service.ShowRewardedVideo(placement, [this](RewardedAdResult result) { results.push_back(result); });
    }
};

struct DesktopAdServiceTest : AdServiceTest {
    DesktopAdService ads{platform.App()};
};

TEST_F(DesktopAdServiceTest, LettingTheVideoRunOutEarnsTheReward) {
    Show(ads);
    ASSERT_NE(ads.Overlay(), nullptr);
    EXPECT_EQ(ads.Countdown()->text, "Reward in 5");
    platform.Advance(DesktopAdService::kVideoSeconds - 0.5);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.Countdown()->text, "Reward in 1");
    EXPECT_TRUE(results.empty());

    platform.Advance(1.0);
    EXPECT_EQ(results, Results{RewardedAdResult::Rewarded});
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(ads.Overlay(), nullptr);
    EXPECT_EQ(platform.App().GetScene().Find("SandboxAd"), nullptr);
}

TEST_F(DesktopAdServiceTest, TheCloseButtonEndsItUnrewardedAndTapsNeverReachTheGameBehind) {
    Engine::Scene& scene = platform.App().GetScene();
    Engine::Node& cameraNode = scene.CreateNode("GameCamera");
    cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
    auto& gameCamera = cameraNode.AddComponent<Engine::Camera>();
    Engine::Node& gameButton = scene.CreateNode("GameButton");
    gameButton.AddComponent<Engine::TapBox>().SetSize({100.0f, 100.0f});
    int gameTaps = 0;
    gameButton.AddComponent<SandboxAdCloseButton>([&] { ++gameTaps; });

    Show(ads);
    platform.Frames(1);
    platform.Tap(gameButton, &gameCamera);
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(ads.IsShowing());

    platform.Tap(*ads.CloseButton());
    EXPECT_FALSE(ads.IsShowing());
    platform.Frames(1);
    EXPECT_EQ(results, Results{RewardedAdResult::Closed});
    EXPECT_EQ(scene.Find("SandboxAd"), nullptr);
    platform.Tap(gameButton, &gameCamera);
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(DesktopAdServiceTest, ASecondVideoAskedForWhileOnePlaysIsClosedAndTheFirstPlaysOn) {
    Show(ads);
    Show(ads, "gift");
    EXPECT_TRUE(results.empty());  // answers come on a later frame
    platform.Frames(1);
    EXPECT_EQ(results, Results{RewardedAdResult::Closed});
    EXPECT_TRUE(ads.IsShowing());
    platform.Advance(DesktopAdService::kVideoSeconds + 0.1);
    EXPECT_EQ(results, (Results{RewardedAdResult::Closed, RewardedAdResult::Rewarded}));
}

TEST_F(AdServiceTest, TheScriptedNetworkPlaysItsQueueAtTheNextFrameAndClosesWhatWasNotQueued) {
    ScriptedAdService ads(platform.App());
    ads.QueueRewarded(2);
    ads.QueueClosed();
    for (int i = 0; i < 4; ++i) {
        Show(ads);
    }
    EXPECT_TRUE(results.empty());
    platform.Frames(1);
    EXPECT_EQ(results, (Results{RewardedAdResult::Rewarded, RewardedAdResult::Rewarded,
                                RewardedAdResult::Closed, RewardedAdResult::Closed}));

    results.clear();
    ads.QueueNeverFinishes();
    ads.QueueRewarded();
    Show(ads, "gift");
    Show(ads, "reward");
    platform.Advance(10.0);
    EXPECT_EQ(results, Results{RewardedAdResult::Rewarded});
    EXPECT_EQ(ads.Shown().size(), 6u);
    EXPECT_EQ(ads.Shown().back(), "reward");
}

}  // namespace
}  // namespace Platform
