#pragma once

#include <functional>
#include <string>

namespace Interface {

// The rewarded-video service as the interface uses it.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual bool IsPlayingAd() const = 0;
    // From a request shown until its result has been handed out.
    virtual bool IsWatchingAd() const = 0;
    // onFinish gets whether the video was rewarded; it may never come (offline, no video ready).
    virtual void DisplayAd(const std::string& placement, std::function<void(bool)> onFinish) = 0;
};

}  // namespace Interface
