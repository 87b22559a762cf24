#pragma once

#include <functional>
#include <string>
#include <utility>

#include "game/interface/framework/IRewardedAds.h"
#include "game/services/ads/AdManager.h"
#include "game/services/ads/AdUtils.h"

namespace SDK {

// The interface's view of rewarded videos: every request goes through AdUtils, so the buttons share its
// guard against a second video. It holds no state, so one shared instance serves every scene.
class RewardedAds final : public Interface::IRewardedAds {
public:
    static RewardedAds& Shared() {
        static RewardedAds shared;
        return shared;
    }

    bool IsPlayingAd() const override { return AdManager::IsPlayingAd(); }
    bool IsWatchingAd() const override { return AdUtils::IsWatchingAd(); }
    void DisplayAd(const std::string& placement, std::function<void(bool)> onFinish) override {
        AdUtils::DisplayAd(placement, std::move(onFinish));
    }
};

}  // namespace SDK
