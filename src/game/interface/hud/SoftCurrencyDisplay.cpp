/*
 * Keeps a currency counter and its multiplier label in step with the currency, the boosters and
 * the city state. OnStart finds the modules, and each event it subscribes to leads to the same
 * Refresh, which works from the current values. When no currency is found under the configured
 * name, Refresh does nothing.
 */
#include "game/interface/hud/SoftCurrencyDisplay.h"

#include "game/core/Game.h"
#include "game/core/SoftCurrency.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/hud/BoosterLabel.h"
#include "game/utils/CalcUtils.h"

namespace Interface {

void SoftCurrencyDisplay::OnStart() {
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        _softCurrency = currencies->SoftCurrencies(currency);
    }
    if (_boostersModule != nullptr) {
        _subscriptions.push_back(_boostersModule->OnTimeRefresh.Subscribe([this] { Refresh(); }));
    }
    if (_softCurrency != nullptr) {
        _subscriptions.push_back(_softCurrency->OnDisplayedAmountChange.Subscribe([this] { Refresh(); }));
    }
    _subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] { Refresh(); }));
    // Entering or leaving the city changes what Divider returns, so the label has to be worked out
    // again.
    if (auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>()) {
        _subscriptions.push_back(interface->OnCityStateChange.Subscribe([this] { Refresh(); }));
    }
    // Covers a counter that starts after the ready event has already fired.
    if (SDK::RemoteConfig::IsGameReady()) {
        Refresh();
    }
}

float SoftCurrencyDisplay::Divider() const {
    if (currency == "coins" && _boostersModule != nullptr && Core::Game::IsCityActive()) {
        return _boostersModule->CurrentAdBoostMultiplier();
    }
    return 1.0f;
}

void SoftCurrencyDisplay::Refresh() {
    if (_softCurrency == nullptr) {
        return;
    }
    Engine::TextRenderer* text = amount.Get();
    if (text != nullptr) {
        text->text = Utils::CalcUtils::FormatNumber(_softCurrency->Displayed(), false);
    }
    const bool boosted = _boostersModule != nullptr && _boostersModule->IsAnyGlobalBoosterActive();
    const float global = _boostersModule != nullptr ? _boostersModule->CurrentGlobalMultiplier() : 1.0f;
    // In the city a global multiplier of 6 with an ad boost of 2 labels coins with 6 / 2 = 3;
    // dollars keep 6.
    BoosterLabel::Apply(text, multiplier, boosted, global / Divider());
}

}  // namespace Interface
