#include "game/services/ads/AdUtils.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Node.h"
#include "game/services/ads/AdManager.h"
#include "game/services/ads/RewardedAds.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/ScriptedAdService.h"

namespace SDK {
namespace {

struct AdUtilsTest : ::testing::Test {
    Headless::HeadlessPlatform platform;
    Platform::ScriptedAdService network{platform.App()};

    void AddManager(Platform::IRewardedAdService* service) {
        platform.App().GetScene().CreateNode("AdManager").AddComponent<AdManager>(service);
    }
    // Empty until the callback comes.
    std::optional<bool> Display(std::optional<bool>& answer, const char* placement = "field_ad_counter") {
        AdUtils::DisplayAd(placement, [&answer](bool rewarded) { answer = rewarded; });
        return answer;
    }
};

TEST_F(AdUtilsTest, WithoutAnAdServiceTheVideoFailsAtOnceAndTheGapIsLogged) {
    for (const bool withManager : {false, true}) {
        if (withManager) {
            AddManager(nullptr);
        }
        std::optional<bool> answer;
        EXPECT_EQ(Display(answer, "gift"), false) << withManager;
        EXPECT_TRUE(platform.HasLogLine("No rewarded video service for placement \"gift\"")) << withManager;
        EXPECT_FALSE(AdManager::IsPlayingAd());
        platform.ClearLogLines();
    }
}

TEST_F(AdUtilsTest, AVideoPlaysUntilTheNetworkAnswersAndASecondRequestMeanwhileFailsAtOnce) {
    AddManager(&network);
    network.QueueRewarded();
    std::optional<bool> first;
    Display(first);
    EXPECT_TRUE(platform.HasLogLine("Showing ad with placement field_ad_counter"));
    EXPECT_TRUE(AdManager::IsPlayingAd());
    EXPECT_TRUE(RewardedAds::Shared().IsPlayingAd());
    std::optional<bool> second;
    EXPECT_EQ(Display(second), false);
    EXPECT_EQ(network.Shown().size(), 1u);

    platform.Frames(1);
    EXPECT_EQ(first, true);
    EXPECT_FALSE(AdManager::IsPlayingAd());

    // Closed before its reward, or never closed at all.
    network.QueueClosed();
    network.QueueNeverFinishes();
    std::optional<bool> closed;
    RewardedAds::Shared().DisplayAd("gift", [&closed](bool rewarded) { closed = rewarded; });
    platform.Frames(1);
    EXPECT_EQ(closed, false);
    std::optional<bool> endless;
    Display(endless);
    platform.Advance(30.0);
    EXPECT_FALSE(endless.has_value());
    EXPECT_TRUE(AdManager::IsPlayingAd());
}

TEST_F(AdUtilsTest, OnlyTheFirstManagerServesAndAnAnswerAfterItDiedReachesNobody) {
    AddManager(&network);
    AdManager* first = AdManager::Instance();
    AddManager(nullptr);
    EXPECT_EQ(AdManager::Instance(), first);

    network.QueueRewarded();
    std::optional<bool> answer;
    Display(answer);
    platform.App().GetScene().Destroy(first->GetNode());
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_FALSE(AdManager::IsPlayingAd());
    platform.Frames(1);
    EXPECT_FALSE(answer.has_value());
}

}  // namespace
}  // namespace SDK
