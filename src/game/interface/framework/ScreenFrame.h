#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface::Buttons {
class ActionButton;
class ScreenControlButton;
}  // namespace Interface::Buttons

namespace Interface {

// The card a modal screen stands on: a shadowed panel with a title band, a close button and rows of
// text, drawn from the "screen_frame_*" sprites. Screens build one on their node and add what they need.
class ScreenFrame : public Engine::Component {
public:
    static constexpr const char* kSortingLayer = "TopUI";
    static constexpr float kRowHeight = 1.3f;
    static constexpr float kRowSpacing = 1.5f;

    // Puts the frame under the screen's node; the close button hides that screen. With actionClose the
    // close button is a plain action button that the screen binds itself.
    static ScreenFrame& Build(InterfaceScreen& screen, const std::string& title,
                              Engine::Vector2 size = {12.0f, 12.0f}, bool actionClose = false);

    Engine::Vector2 Size() const { return _size; }
    Engine::Node& Panel() const { return *_panel.Get(); }
    Engine::TextRenderer& Title() const { return *_title.Get(); }
    // Only one of the two exists, by the kind of close button the frame was built with.
    Buttons::ScreenControlButton& CloseButton() const { return *_closeButton.Get(); }
    Buttons::ActionButton* CloseAction() const { return _closeAction.Get(); }

    // A row under the previous one, with its "Label" text on the left and its "Value" text on the right;
    // withGain moves the value left of a "Gain" text at the right end (current value and what comes next).
    Engine::Node& AddRow(const std::string& label, const std::string& value = {}, bool withGain = false);
    // The top of the next row, in panel coordinates.
    float NextRowTop() const;
    int RowCount() const { return _rows; }

private:
    Engine::Vector2 _size;
    Engine::Ref<Engine::Node> _panel;
    Engine::Ref<Engine::TextRenderer> _title;
    Engine::Ref<Buttons::ScreenControlButton> _closeButton;
    Engine::Ref<Buttons::ActionButton> _closeAction;
    int _rows = 0;
};

}  // namespace Interface
