/*
 * Mirrors the experience module into a bar, a rank text and an animation trigger. OnStart caches
 * the module and ties each of its events to one method, then runs both refreshes itself because
 * the events report later changes. Without the module the bar and the text stay as the scene left
 * them.
 */
#include "game/interface/hud/RankDisplay.h"

#include <algorithm>

#include "engine/app/App.h"
#include "game/core/Game.h"
#include "game/core/modules/ExperienceModule.h"

namespace Interface {

void RankDisplay::OnStart() {
    _experienceModule = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    if (_experienceModule != nullptr) {
        _subscriptions.push_back(
            _experienceModule->OnExperienceChange.Subscribe([this] { RefreshProgressBar(); }));
        _subscriptions.push_back(_experienceModule->OnRankChange.Subscribe([this] { RefreshRank(); }));
        _subscriptions.push_back(_experienceModule->OnActivity.Subscribe([this] { EnableAnimation(); }));
    }
    _subscriptions.push_back(Core::Game::OnLanguageChange.Subscribe([this] { RefreshRank(); }));
    RefreshProgressBar();
    RefreshRank();
}

void RankDisplay::RefreshProgressBar() {
    Engine::Node* bar = progressBar.Get();
    if (bar == nullptr || _experienceModule == nullptr) {
        return;
    }
    const float progress = std::clamp(_experienceModule->Progress(), 0.0f, 1.0f);
    // Linear from empty to full: progress 0.5 gives -2.95 + 2.95 * 0.5 = -1.475.
    const float x = kEmptyX + (kFullX - kEmptyX) * progress;
    // A slide still under way is stopped first, or two tweens would write the same x.
    if (_move) {
        _move->Kill();
    }
    Engine::App* app = Engine::App::Of(*this);
    // With no app there are no tweens, so the bar jumps, keeping its y and z.
    if (app == nullptr) {
        Engine::Vector3 position = bar->LocalPosition();
        position.x = x;
        bar->SetLocalPosition(position);
        return;
    }
    _move = app->Tweens().MoveLocalX(*bar, x, kMoveSeconds);
}

void RankDisplay::RefreshRank() {
    if (Engine::TextRenderer* text = rank.Get(); text != nullptr && _experienceModule != nullptr) {
        text->text = Core::Game::Localization().GetTranslation("rank", _experienceModule->Rank());
    }
}

void RankDisplay::EnableAnimation() {
    if (Engine::Animator* animator = progressBarAnimator.Get()) {
        animator->SetTrigger(RankProgress);
    }
}

}  // namespace Interface
