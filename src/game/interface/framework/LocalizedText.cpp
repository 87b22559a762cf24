/*
 * Writes the translation of a key into the text component on the same node, once at start and
 * again on each language change. Without such a component Refresh does nothing.
 */
#include "game/interface/framework/LocalizedText.h"

#include "engine/scene/Node.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/Game.h"

namespace Interface {

void LocalizedText::OnStart() {
    _languageChange = Core::Game::OnLanguageChange.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnRemove() {
    // The subscribed lambda holds a bare this, so the subscription ends with the component's
    // removal.
    _languageChange.Reset();
}

void LocalizedText::Refresh() {
    auto* text = GetNode().GetComponent<Engine::TextRenderer>();
    if (text == nullptr) {
        return;
    }
    std::string value = Core::Game::Localization().GetTranslation(key);
    if (upperCase) {
        // ASCII only: the game's other scripts have no case.
        for (char& c : value) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    text->text = value;
}

}  // namespace Interface
