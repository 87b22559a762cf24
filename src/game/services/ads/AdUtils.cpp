/*
 * Gates a rewarded-video request, shows the video through AdManager and reports the result to
 * analytics before the caller's callback hears of it.
 */
#include "game/services/ads/AdUtils.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/EventsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace SDK {

void AdUtils::DisplayAd(const std::string& placement, std::function<void(bool)> callback) {
    auto answer = [&callback](bool rewarded) {
        if (callback) {
            callback(rewarded);
        }
    };
    AdManager* manager = AdManager::Instance();
    if (manager == nullptr || !manager->HasService()) {
        Engine::Log::Error("No rewarded video service for placement \"" + placement + "\"");
        answer(false);
        return;
    }
    if (InternetConnectionChecker::Instance() == nullptr || _isWatchingAd) {
        answer(false);
        return;
    }
    if (!InternetConnectionChecker::CheckInternetConnection(true) ||
        !manager->isRewardedVideoAvailable(true)) {
        return;
    }
    Engine::Log::Info("Showing ad with placement " + placement);
    // Raised before the show, so that a handler running inside showRewardedVideo can lower it;
    // raised afterwards, it would stay up and refuse later requests.
    _isWatchingAd = true;
    manager->OnVideoAdFinish = [placement, callback = std::move(callback)](bool result) {
        EventsManager::WatchRewarded(placement, result);
        // Lowered before the callback runs, so the callback can itself ask for another video.
        _isWatchingAd = false;
        if (callback) {
            callback(result);
        }
    };
    manager->showRewardedVideo(placement);
}

}  // namespace SDK
