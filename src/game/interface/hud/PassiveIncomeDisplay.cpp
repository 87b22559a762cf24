/*
 * Shows the farm's passive income multiplied by the ad boost. The boosters module is taken at
 * start, but the income source is settled at game ready, and from then on changes in either one
 * rewrite the text. Sources are kept as plain pointers and must outlive this component's use of
 * them.
 */
#include "game/interface/hud/PassiveIncomeDisplay.h"

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/interface/hud/BoosterLabel.h"
#include "game/interface/hud/EconomyFarmIncome.h"
#include "game/utils/CalcUtils.h"

namespace Interface {

void PassiveIncomeDisplay::OnStart() {
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (_boostersModule != nullptr) {
        _subscriptions.push_back(_boostersModule->OnMultiplierChange.Subscribe([this] { Refresh(); }));
    }
    _subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); }));
    // Game ready may have come before this component started, and the subscription alone would
    // then miss it.
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    }
}

void PassiveIncomeDisplay::OnGameReady() {
    // A source set from outside comes first, then a registered farm income, then the economy.
    if (source == nullptr) {
        source = Core::Game::TryGet<IFarmIncome>();
    }
    if (source == nullptr) {
        // The economy exists from the gate on, so at game ready the game's own income can be read.
        static const EconomyFarmIncome kEconomyIncome;
        // The pointer outlives this call, which is why the object is static. It has no fields, so
        // displays can share it.
        source = &kEconomyIncome;
    }
    if (source != nullptr) {
        _subscriptions.push_back(source->OnPassiveIncomeChange().Subscribe([this] { Refresh(); }));
    }
    Refresh();
}

void PassiveIncomeDisplay::Refresh() {
    // Until a source is known the rate counts as 0. A rate of 40 with a boost of 1.5 is formatted
    // as 60.
    const double rate = source != nullptr ? source->PassiveIncome() : 0.0;
    const float adBoost = _boostersModule != nullptr ? _boostersModule->CurrentAdBoostMultiplier() : 1.0f;
    Engine::TextRenderer* text = income.Get();
    if (text != nullptr) {
        text->text = Utils::CalcUtils::FormatNumber(rate * static_cast<double>(adBoost), false) + "/s";
    }
    // The look follows whether the ad boost is active, not the size of the multiplier.
    const bool boosted = _boostersModule != nullptr && _boostersModule->IsAdBoostActive();
    BoosterLabel::Apply(text, multiplier, boosted, adBoost);
}

}  // namespace Interface
