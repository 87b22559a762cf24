/*
 * Plays a rewarded video with the offer's name as its placement and turns the result into the
 * offer's outcome. OnTap runs its checks in order and then hands the ad service a callback;
 * HandleAdResponse later completes or cancels the linked component.
 */
#include "game/offers/buttons/ConfigurableRewardedButton.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/events/AdOfferVariant.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "game/services/shell/Localization.h"

namespace Interface::ConfigurableComponents::Buttons {
namespace {

IRewardedAds* Ads() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    return module != nullptr ? module->services.ads : nullptr;
}

}  // namespace

void ConfigurableRewardedButton::Set(OfferComponent& component, const Settings& settings) {
    ConfigurableButton::Set(component, settings);
    _placement = OfferName();
    SetCaption(SDK::Localization::GetTranslation(SDK::RemoteConfig::AdCaptionKey.Value()));
}

void ConfigurableRewardedButton::OnTap() {
    IRewardedAds* ads = Ads();
    // Comes ahead of BeginTap, so a tap during a video never reaches it. A missing service passes
    // this test and is logged further down.
    if (ads != nullptr && ads->IsWatchingAd()) {
        return;
    }
    if (!BeginTap()) {
        return;
    }
    if (!SDK::InternetConnectionChecker::CheckInternetConnection(true)) {
        return;
    }
    if (ads == nullptr) {
        Engine::Log::Error("No rewarded video service for placement \"" + _placement + "\"");
        return;
    }
    // The answer comes through a callback that may outlive the button, so it holds a Ref and drops
    // the answer when Get returns null.
    Engine::Ref<ConfigurableRewardedButton> self(this);
    ads->DisplayAd(_placement, [self](bool success) {
        if (ConfigurableRewardedButton* button = self.Get()) {
            button->HandleAdResponse(success);
        }
    });
}

void ConfigurableRewardedButton::HandleAdResponse(bool success) {
    Engine::Log::Info(std::string("[ConfigurableRewardedButton] HandleAdResponse success: ") +
                      (success ? "True" : "False"));
    OfferComponent* component = Linked();
    if (component == nullptr) {
        return;
    }
    if (success) {
        // The method is set before HandleSuccess or Cancel, so it is already in place when the
        // component acts on the outcome.
        component->SetProcessingMethod(Events::AdOfferVariant::Rewarded);
        component->HandleSuccess();
    } else {
        component->SetProcessingMethod(Events::AdOfferVariant::Cancel);
        component->Cancel();
    }
}

}  // namespace Interface::ConfigurableComponents::Buttons
