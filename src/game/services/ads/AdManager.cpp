#include "game/services/ads/AdManager.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace SDK {

AdManager::~AdManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void AdManager::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    _instance = this;
    GetScene().KeepAcrossLoads(GetNode());
}

void AdManager::OnRemove() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void AdManager::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onFinish) {
    if (_service == nullptr) {
        if (onFinish) {
            onFinish(false);
        }
        return;
    }
    _playingAd = true;
    _service->ShowRewardedVideo(
        placement, [life = Life(), this, onFinish = std::move(onFinish)](Platform::RewardedAdResult result) {
            // A video that ends after its manager died reaches nobody: the scene that asked is gone.
            if (!life.IsAlive()) {
                return;
            }
            _playingAd = false;
            if (onFinish) {
                onFinish(result == Platform::RewardedAdResult::Rewarded);
            }
        });
}

}  // namespace SDK
