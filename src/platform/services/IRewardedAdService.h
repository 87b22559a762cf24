#pragma once

#include <string>

#include "engine/events/Event.h"
#include "platform/services/RewardedAdNotice.h"

namespace Platform {

// The ad network's rewarded videos. It is initialised once, shows one video at a time for a placement and
// tells what happens to it through its notices, always on the main thread and at a later frame than the
// call that caused them.
class IRewardedAdService {
public:
    virtual ~IRewardedAdService() = default;

    // The rewarded-video unit only; the segment names the players' group the network reports by.
    virtual void Initialize(const std::string& applicationKey, const std::string& userId,
                            const std::string& segment) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetPaused(bool paused) = 0;
    // The device's advertising identifier; empty when the device gives none.
    virtual std::string AdvertisingId() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // An empty placement shows the network's default.
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    Engine::Event<RewardedAdNotice> OnNotice;
};

}  // namespace Platform
