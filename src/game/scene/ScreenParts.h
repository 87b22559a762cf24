#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/ScreenFrame.h"

namespace Scenes {

// What every builder of a modal screen shares: the screen on its own node under the interface root, its
// card and the card's panel, its translated texts, and the closed state it waits in until it is opened.
class ScreenParts {
public:
    template <class T>
    struct Opened {
        T& screen;
        Interface::ScreenFrame& frame;
        Engine::Node& panel;
    };

    // The screen on its own node on root's layer, closed by a tap on the backdrop, and its card with the
    // title translated from titleKey unless that is empty; actionClose as for ScreenFrame::Build.
    template <class T>
    static Opened<T> Open(Engine::Node& root, const std::string& name, Engine::Vector2 panelSize,
                          const std::string& titleKey = {}, bool actionClose = false) {
        Engine::Node& node = root.GetScene().CreateNode(name, &root);
        node.SetLayer(root.Layer());
        auto& screen = node.AddComponent<T>();
        screen.backdropCanClose = true;
        Interface::ScreenFrame& frame = Interface::ScreenFrame::Build(screen, "", panelSize, actionClose);
        if (!titleKey.empty()) {
            Localized(frame.Title(), titleKey);
        }
        return {screen, frame, frame.Panel()};
    }

    // Shrunk to nothing and inactive, where the opening animation starts from.
    static void Close(Engine::Node& node);
    // The text follows the language from the key.
    static Engine::TextRenderer& Localized(Engine::TextRenderer& text, const std::string& key,
                                           bool upperCase = false);
};

}  // namespace Scenes
