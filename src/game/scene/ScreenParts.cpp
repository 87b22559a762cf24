/*
 * Small helpers for building screens: one hides a node, the other ties a text to a translation
 * key.
 */
#include "game/scene/ScreenParts.h"

#include "game/interface/framework/LocalizedText.h"

namespace Scenes {

void ScreenParts::Close(Engine::Node& node) {
    // The node is both shrunk to nothing and switched off, so opening it has to restore the scale
    // as well as activate it.
    node.SetLocalScale({0.0f, 0.0f, 1.0f});
    node.SetActive(false);
}

Engine::TextRenderer& ScreenParts::Localized(Engine::TextRenderer& text, const std::string& key,
                                             bool upperCase) {
    auto& localized = text.GetNode().AddComponent<Interface::LocalizedText>();
    localized.key = key;
    localized.upperCase = upperCase;
    return text;
}

}  // namespace Scenes
