/*
 * Keeps the caption, lock icon and sprite of a bar button in step with the subclass's IsUnlocked.
 * SetLockState redraws all three from the current state, so it can be called at any time; here it
 * runs at creation and on each language or rank change.
 */
#include "game/interface/buttons/LockableNavigationButton.h"

#include "game/core/Game.h"
#include "game/core/modules/ExperienceModule.h"

namespace Interface::Buttons {

void LockableNavigationButton::OnCreate() {
    NavigationButton::OnCreate();
    subscriptions.push_back(Core::Game::OnLanguageChange.Subscribe([this] { SetLockState(); }));
    SetLockState();
}

void LockableNavigationButton::OnRemove() {
    subscriptions.clear();
}

void LockableNavigationButton::SetLockState() {
    // The experience module may not be registered at creation, so later calls try again. The flag
    // keeps them from subscribing twice.
    if (!_subscribedToRank) {
        if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
            _subscribedToRank = true;
            subscriptions.push_back(experience->OnRankChange.Subscribe([this] { SetLockState(); }));
        }
    }
    const bool unlocked = IsUnlocked();
    if (Engine::TextRenderer* text = caption.Get()) {
        text->text =
            Core::Game::Localization().GetTranslation(unlocked ? CaptionKey() : "rank", UnlockRank());
    }
    if (Engine::Node* icon = lockIcon.Get()) {
        icon->SetActive(!unlocked);
    }
    if (auto* renderer = GetNode().GetComponent<Engine::SpriteRenderer>()) {
        // A look with no entry in the map leaves the current sprite in place.
        const auto look = sprites.find(unlocked);
        if (look != sprites.end()) {
            renderer->sprite = look->second;
        }
    }
}

void LockableNavigationButton::ShowInfoIcon(bool shown) {
    if (Engine::Node* icon = infoIcon.Get()) {
        icon->SetActive(shown);
    }
}

}  // namespace Interface::Buttons
