/*
 * Offers the porters' booster for diamonds or for watching a rewarded ad. Initialize only looks up
 * the modules and waits for the game-ready event, since the texts and prices come from the remote
 * configuration; OnGameReady then fills them in and connects the buttons. Both ways of paying end
 * in Enable, which starts the booster and closes the screen.
 */
#include "game/interface/screens/PortersBoosterScreen.h"

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface {

// Returns false, with nothing shown, when the interface module or the screen is missing, so the
// caller can tell whether it opened.
bool PortersBoosterScreen::Open() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    auto* screen = module != nullptr ? module->Get<PortersBoosterScreen>() : nullptr;
    if (screen == nullptr) {
        return false;
    }
    screen->Show();
    return true;
}

void PortersBoosterScreen::Initialize() {
    InterfaceScreen::Initialize();
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    _currencyModule = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (_boostersModule == nullptr) {
        Engine::Log::Error("Porters booster screen: no boosters module");
    }
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
}

void PortersBoosterScreen::OnRemove() {
    _gameReady.Reset();
    _subscriptions.clear();
}

void PortersBoosterScreen::OnGameReady() {
    // If the event comes again, the old handlers are dropped first; otherwise one tap could spend
    // diamonds twice.
    _subscriptions.clear();
    if (Engine::TextRenderer* duration = boosterDuration.Get()) {
        // Dividing by 60.0 keeps the fraction: a configured 90 becomes 1.5, where whole-number
        // division would give 1.
        const double minutes = static_cast<double>(SDK::RemoteConfig::PortersBoosterDuration.Value()) / 60.0;
        duration->text = Core::Game::Localization().GetTranslation("min", minutes);
    }
    if (Engine::TextRenderer* price = diamondsPrice.Get()) {
        price->text =
            "<sprite=0>" + Engine::InvariantNumber::ToString(SDK::RemoteConfig::PortersBoosterPrice.Value());
    }
    if (Buttons::RewardedButton* rewarded = rewardedButton.Get()) {
        rewarded->SetPlacement(kPlacement);
        _subscriptions.push_back(
            rewarded->OnAdFinish.Subscribe([this](bool success) { EnableForRewarded(success); }));
    }
    if (Buttons::ActionButton* diamonds = diamondsButton.Get()) {
        _subscriptions.push_back(diamonds->onTap.Subscribe([this] { EnableForDiamonds(); }));
    }
}

void PortersBoosterScreen::Enable() {
    if (_boostersModule != nullptr) {
        _boostersModule->EnablePortersBooster();
    }
    Hide();
}

void PortersBoosterScreen::EnableForDiamonds() {
    if (_currencyModule != nullptr &&
        _currencyModule->SpendDiamonds(SDK::RemoteConfig::PortersBoosterPrice.Value())) {
        Enable();
    }
}

void PortersBoosterScreen::EnableForRewarded(bool isSuccess) {
    // An ad that ends without success gives nothing and leaves the screen open for another try.
    if (isSuccess) {
        Enable();
    }
}

}  // namespace Interface
