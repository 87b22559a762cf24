/*
 * Shows the city's highest passive income multiplied by the ad boost, and rewrites it when either
 * one changes. The city and the boosters module are looked up once at start and kept as plain
 * pointers, so both must outlive their use here. Either may be absent: no city empties the text,
 * no boosters module means a multiplier of 1.
 */
#include "game/interface/hud/CityPassiveIncomeDisplay.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/hud/BoosterLabel.h"
#include "game/interface/hud/ICityIncome.h"
#include "game/utils/CalcUtils.h"

namespace Interface {

void CityPassiveIncomeDisplay::OnStart() {
    _manager = Core::Modules::ReferenceModule::ComponentOn<ICityIncome>(
        &Core::Modules::ReferenceModule::cityManager);
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (_manager == nullptr) {
        Engine::Log::Info("The city income counter finds no city");
    } else {
        _subscriptions.push_back(_manager->OnMaxPassiveIncomeChange().Subscribe([this] { Refresh(); }));
    }
    if (_boostersModule != nullptr) {
        _subscriptions.push_back(_boostersModule->OnMultiplierChange.Subscribe([this] { Refresh(); }));
    }
    // The events tell only of later changes, so the first value is written here.
    Refresh();
}

void CityPassiveIncomeDisplay::Refresh() {
    Engine::TextRenderer* text = income.Get();
    if (_manager == nullptr) {
        if (text != nullptr) {
            text->text.clear();
        }
        // Returns before BoosterLabel::Apply, so the multiplier label keeps the state it had.
        return;
    }
    const float adBoost = _boostersModule != nullptr ? _boostersModule->CurrentAdBoostMultiplier() : 1.0f;
    if (text != nullptr) {
        // An income of 500 with a boost of 2 is formatted as 1000 per second.
        text->text = Utils::CalcUtils::FormatNumber(
                         _manager->MaxPassiveIncome() * static_cast<double>(adBoost), false) +
                     "/s";
    }
    const bool boosted = _boostersModule != nullptr && _boostersModule->IsAdBoostActive();
    BoosterLabel::Apply(text, multiplier, boosted, adBoost);
}

}  // namespace Interface
