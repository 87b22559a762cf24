#include "game/interface/buttons/RewardedButton.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace Interface::Buttons {

void RewardedButton::OnTap() {
    if (_isDisabled) {
        return;
    }
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    IRewardedAds* ads = module != nullptr ? module->services.ads : nullptr;
    // A second tap while the first video is on its way would only be refused, and its owner would take
    // that for a failed video.
    if (ads != nullptr && ads->IsWatchingAd()) {
        return;
    }
    Button2D::OnTap();
    if (!SDK::InternetConnectionChecker::CheckInternetConnection(true)) {
        return;
    }
    if (ads == nullptr) {
        Engine::Log::Error("No rewarded video service for placement \"" + _placement + "\"");
        return;
    }
    Engine::Ref<RewardedButton> self(this);
    ads->DisplayAd(_placement, [self](bool success) {
        if (RewardedButton* button = self.Get()) {
            button->OnAdFinish.Raise(success);
        }
    });
}

}  // namespace Interface::Buttons
