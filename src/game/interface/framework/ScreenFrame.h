#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface::Buttons {
class ScreenControlButton;
}

namespace Interface {

// The card a modal screen stands on: a shadowed panel with a title band, a close button and rows of
// text, drawn from the "screen_frame_*" sprites. Screens build one on their node and add what they need.
class ScreenFrame : public Engine::Component {
public:
    static constexpr const char* kSortingLayer = "TopUI";
    static constexpr float kRowHeight = 1.3f;
    static constexpr float kRowSpacing = 1.5f;

    // Puts the frame under the screen's node; the close button hides that screen.
    static ScreenFrame& Build(InterfaceScreen& screen, const std::string& title,
                              Engine::Vector2 size = {12.0f, 12.0f});

    Engine::Vector2 Size() const { return _size; }
    Engine::Node& Panel() const { return *_panel.Get(); }
    Engine::TextRenderer& Title() const { return *_title.Get(); }
    Buttons::ScreenControlButton& CloseButton() const { return *_closeButton.Get(); }

    // A row under the previous one, with its "Label" text on the left and "Value" text on the right.
    Engine::Node& AddRow(const std::string& label, const std::string& value = {});
    int RowCount() const { return _rows; }

private:
    Engine::Vector2 _size;
    Engine::Ref<Engine::Node> _panel;
    Engine::Ref<Engine::TextRenderer> _title;
    Engine::Ref<Buttons::ScreenControlButton> _closeButton;
    int _rows = 0;
};

}  // namespace Interface
