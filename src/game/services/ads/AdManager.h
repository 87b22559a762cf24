#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "platform/services/IRewardedAdService.h"

namespace SDK {

// The scene's link to the ad network's rewarded videos: it shows one video at a time and holds the flag
// that pausing, the back key and world actions wait on while it plays. The first instance serves the
// whole run; a later one removes its own node.
class AdManager : public Engine::Component {
public:
    explicit AdManager(Platform::IRewardedAdService* service) : _service(service) {}
    ~AdManager() override;

    static AdManager* Instance() { return _instance; }
    // From the moment a video is asked for until the network reports it closed; false without a manager.
    static bool IsPlayingAd() { return _instance != nullptr && _instance->_playingAd; }

    bool HasService() const { return _service != nullptr; }
    // onFinish gets whether the video was rewarded, once the network reports it closed.
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onFinish);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    // The one instance of the run, as the scene's other service objects are; it clears itself when it dies.
    static inline AdManager* _instance = nullptr;

    Platform::IRewardedAdService* _service;
    bool _playingAd = false;
};

}  // namespace SDK
