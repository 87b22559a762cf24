/*
 * Writes the displayed coin amount after a sprite tag, once at start and again whenever that
 * amount changes.
 */
#include "game/interface/hud/CoinsLabel.h"

#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/utils/CalcUtils.h"

namespace Interface {

void CoinsLabel::OnStart() {
    if (auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        _displayedChange = currency->Coins().OnDisplayedAmountChange.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void CoinsLabel::Refresh() {
    Engine::TextRenderer* label = text.Get();
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    // With the label or the currency module missing, the old text stays as it is.
    if (label != nullptr && currency != nullptr) {
        label->text = "<sprite=0>" + Utils::CalcUtils::FormatNumber(currency->Coins().Displayed(), false);
    }
}

}  // namespace Interface
