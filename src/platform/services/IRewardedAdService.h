#pragma once

#include <functional>
#include <string>

#include "platform/services/RewardedAdResult.h"

namespace Platform {

// The ad network's rewarded videos: shows one for a placement and tells how it ended, on the main thread.
class IRewardedAdService {
public:
    virtual ~IRewardedAdService() = default;

    // onEnd comes once, at a later frame; a video that never closes never calls it.
    virtual void ShowRewardedVideo(const std::string& placement,
                                   std::function<void(RewardedAdResult)> onEnd) = 0;
};

}  // namespace Platform
