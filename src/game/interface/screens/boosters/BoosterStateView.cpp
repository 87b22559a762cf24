/*
 * Shows one running booster from a copy of its state kept in _assigned, so a time tick can redraw
 * the countdown alone, without a new SetState.
 */
#include "game/interface/screens/boosters/BoosterStateView.h"

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface {

void BoosterStateView::SetState(float multiplierValue, const Gameplay::Boosters::BoosterState& state) {
    // Stored before anything is drawn, because RefreshTime below returns at once while _assigned
    // is empty.
    _assigned = std::make_pair(multiplierValue, state);
    const auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (Engine::SpriteRenderer* sprite = icon.Get(); sprite != nullptr && boosters != nullptr) {
        sprite->sprite = boosters->GetBoosterIcon(multiplierValue);
    }
    if (Engine::TextRenderer* text = multiplier.Get()) {
        text->text = Engine::InvariantNumber::ToString(multiplierValue) + "x";
    }
    RefreshTime();
}

void BoosterStateView::RefreshTime() {
    // A view that was never given a state keeps whatever text its template had.
    if (!_assigned) {
        return;
    }
    if (Engine::TextRenderer* text = time.Get()) {
        text->text = Utils::Extensions::TimeSpanExtensions::ToGameFormat(_assigned->second.TimeLeft(), true);
    }
}

void BoosterStateView::DisablePlusIcon() {
    if (Engine::Node* plus = plusIcon.Get()) {
        plus->SetActive(false);
    }
}

}  // namespace Interface
