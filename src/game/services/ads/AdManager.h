#pragma once

#include <functional>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/services/ads/RewardedState.h"
#include "platform/services/IRewardedAdService.h"

namespace SDK {

// The scene's link to the ad network's rewarded videos: it starts the network, keeps the ads consent,
// shows one video at a time, turns the network's notices into one result per request and counts the
// rewarded ones. The first instance serves the whole run; a later one removes its own node.
//
// A request answers exactly once: its finish handler is dropped the moment it runs, and notices that come
// after that change nothing. A request whose close never comes ends with false on a time-out.
class AdManager : public Engine::Component {
public:
    static constexpr const char* kAdsConsentKey = "ads_consent";
    static constexpr const char* kRewardedCountKey = "rewarded_count";
    static constexpr const char* kSegment = "PlayerLevel";
    // Counted from the close that came before the reward.
    static constexpr double kGraceSeconds = 0.5;
    // Counted from a show failure that no close follows, and from the show itself; real time.
    static constexpr double kShowFailedTimeout = 2.0;
    static constexpr double kCloseTimeout = 120.0;
    static constexpr int kAdWatchedStep = 25;

    // For development: every check finds a video and every show succeeds at once without one.
    bool fakeAds = false;
    // The finish handler of the current request; DisplayAd installs one per request.
    std::function<void(bool)> OnVideoAdFinish;

    AdManager(Platform::IRewardedAdService* service, std::string applicationKey = {})
        : _service(service), _applicationKey(std::move(applicationKey)) {}
    ~AdManager() override;

    static AdManager* Instance() { return _instance; }
    // From the moment a video is asked for until the network reports it closed; false without a manager.
    static bool IsPlayingAd() { return _instance != nullptr && _instance->_playingAd; }

    static bool AdsConsent();
    // Stored, and passed to the network at once.
    static void SetAdsConsent(bool value);
    int RewardedWatched() const;
    // Stored, then the counter rules: "ad_watched_N" at every multiple of 25, the user properties soon.
    void SetRewardedWatched(int value);

    bool HasService() const { return _service != nullptr; }
    RewardedState State() const { return _rewardedState; }
    bool WasEndVideoEvent() const { return _wasEndVideoEvent; }
    // With showMsg and no video ready: "no_ads_to_show" and the no-ads toast.
    bool isRewardedVideoAvailable(bool showMsg);
    void showRewardedVideo(const std::string& adPlacement);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnAppPause(bool paused) override;

private:
    // The one instance of the run, as the scene's other service objects are; it clears itself when it dies.
    static inline AdManager* _instance = nullptr;

    void OnNotice(Platform::RewardedAdNotice notice);
    void OnClosed();
    // Runs the current request's handler once and drops it.
    void Finish(bool result);
    void Count();
    void StartTimeout(double seconds);
    void PauseAudio();
    void ResumeAudio();

    Platform::IRewardedAdService* _service;
    std::string _applicationKey;
    bool _playingAd = false;
    // From the show until the request has its result (or, for a video shown without a handler, ends).
    bool _active = false;
    bool _audioPaused = false;
    bool _reportedNoToast = false;
    RewardedState _rewardedState = RewardedState::Unknown;
    bool _wasEndVideoEvent = false;
    Engine::Subscription _notices;
    Engine::RoutineHandle _grace;
    Engine::RoutineHandle _timeout;
};

}  // namespace SDK
