/*
 * Draws the name, the maximum look and the availability look shared by the upgrade buttons, while
 * subclasses supply the math, the level text and the game-ready wiring. OnStart names the button,
 * then runs OnGameReady at once or when its event arrives. Subclasses add their subscriptions to
 * the shared list, so OnRemove drops them together with the base's own.
 */
#include "game/interface/buttons/OpenUpgradesButton.h"

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/UpgradableElementMath.h"

namespace Interface::Buttons {
namespace {

// Only ASCII letters change: the other scripts the game speaks have no case, and bytes of multi-byte
// characters must stay as they are.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(active);
    }
}

}  // namespace

void OpenUpgradesButton::OnStart() {
    ActionButton::OnStart();
    // SetMaxed replaces the name, and UpdateLevel does not put it back, so a location change has
    // to restore it for an element that is below its maximum there.
    subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { SetInitialName(); }));
    SetInitialName();
    subscriptions.push_back(Core::Game::OnLanguageChange.Subscribe([this] { OnLanguageChange(); }));
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    } else {
        _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] {
            // Dropped at the first notice, so a repeated event cannot run OnGameReady again and
            // double its subscriptions.
            _gameReady.Reset();
            OnGameReady();
        });
    }
}

void OpenUpgradesButton::OnRemove() {
    subscriptions.clear();
    _gameReady.Reset();
}

void OpenUpgradesButton::SetInitialName() {
    if (Engine::TextRenderer* name = buttonName.Get()) {
        name->text = Upper(Core::Game::Localization().GetTranslation(i2Key));
    }
}

void OpenUpgradesButton::SetAvailability(bool isActive) {
    // The two nodes are opposites: one of them is shown and the other hidden, provided both exist.
    SetActive(lockedBackground, !isActive);
    SetActive(exclamationMark, isActive);
}

void OpenUpgradesButton::SetMaxed() {
    SetActive(lockedBackground, true);
    SetActive(exclamationMark, false);
    if (Engine::TextRenderer* name = buttonName.Get()) {
        name->text = Upper(Core::Game::Localization().GetTranslation("max"));
    }
    if (Engine::TextRenderer* level = currentLevel.Get()) {
        level->text.clear();
    }
}

void OpenUpgradesButton::RefreshAvailability() {
    // While there is no math the look stays as it was.
    if (const Core::Economy::UpgradableElementMath* math = Math()) {
        SetAvailability(math->CanUpgrade());
    }
}

void OpenUpgradesButton::OnLanguageChange() {
    const Core::Economy::UpgradableElementMath* math = Math();
    // A maxed button keeps its "max" name here, and UpdateLevel below writes it in the new
    // language through SetMaxed. Without math the plain name is still translated.
    if (math == nullptr || !math->IsMaxed()) {
        SetInitialName();
    }
    if (math != nullptr) {
        UpdateLevel();
    }
}

}  // namespace Interface::Buttons
