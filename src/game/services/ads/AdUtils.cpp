#include "game/services/ads/AdUtils.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/services/ads/AdManager.h"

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
    if (AdManager::IsPlayingAd()) {
        answer(false);
        return;
    }
    Engine::Log::Info("Showing ad with placement " + placement);
    manager->ShowRewardedVideo(placement, std::move(callback));
}

}  // namespace SDK
