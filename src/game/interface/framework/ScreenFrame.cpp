/*
 * Assembles a modal screen's card out of nodes, sprites and texts. Build hangs a frame node under
 * the screen's root, with the shadow and the panel side by side in it, and puts the header and the
 * close button on the panel. AddRow then appends rows below the header, and the row counter alone
 * decides where the next one goes. Positions are worked out from the size given to Build, measured
 * from the panel's centre.
 */
#include "game/interface/framework/ScreenFrame.h"

#include "engine/scene/DrawGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/Widgets.h"

namespace Interface {
namespace {

// Used both to place the title band and to find the first row, so a change here moves the rows
// along with the band.
constexpr float kHeaderHeight = 1.5f;
constexpr float kCloseSize = 1.3f;

}  // namespace

// Each call adds another frame node, but the draw group is added only if the root has none yet.
ScreenFrame& ScreenFrame::Build(InterfaceScreen& screen, const std::string& title, Engine::Vector2 size,
                                bool actionClose) {
    Engine::Node& root = screen.GetNode();
    // The open screen sorts above the backdrop and the HUD, as one unit.
    if (root.GetComponent<Engine::DrawGroup>() == nullptr) {
        root.AddComponent<Engine::DrawGroup>().SetSortingLayerName(kSortingLayer);
    }
    Engine::Node& frameNode = Widgets::AddNode(root, "Frame", {0.0f, 0.0f});
    // Centred on every screen shape and below the notch; a screen that must not move sets ignoreNotch.
    frameNode.AddComponent<InterfacePosition>().location = LocationType::Center;
    ScreenFrame& frame = frameNode.AddComponent<ScreenFrame>();
    frame._size = size;

    Widgets::AddSprite(Widgets::AddNode(frameNode, "Shadow", {0.18f, -0.22f}), "screen_frame_shadow", size,
                       0);

    Engine::Node& panel = Widgets::AddNode(frameNode, "Panel", {0.0f, 0.0f});
    Widgets::AddSprite(panel, "screen_frame_panel", size, 1);
    // Presses on the card stay on the card instead of reaching the backdrop behind it.
    panel.AddComponent<Engine::TapBox>().SetSize(size);
    frame._panel = Engine::Ref<Engine::Node>(&panel);

    // The band starts 0.25 below the panel's top edge. For a height of 12 its centre is 6 - 0.25 -
    // 0.75 = 5, so it reaches from 5.75 down to 4.25.
    const float headerY = size.y * 0.5f - 0.25f - kHeaderHeight * 0.5f;
    Engine::Node& header = Widgets::AddNode(panel, "Header", {0.0f, headerY});
    Widgets::AddSprite(header, "screen_frame_header", {size.x - 0.5f, kHeaderHeight}, 2);
    Engine::Node& titleNode = Widgets::AddNode(header, "Title", {0.0f, 0.0f});
    frame._title = Engine::Ref<Engine::TextRenderer>(
        &Widgets::AddText(titleNode, title, 0.75f, Widgets::kLightText, Engine::TextAlignment::Center, 3));

    Engine::Node& close =
        Widgets::AddNode(panel, "CloseButton", {size.x * 0.5f - 0.35f, size.y * 0.5f - 0.35f});
    Widgets::AddSprite(close, "screen_frame_close", {kCloseSize, kCloseSize}, 4);
    close.AddComponent<Engine::TapBox>().SetSize({kCloseSize, kCloseSize});
    // Just one of the two references is set. CloseButton() dereferences its one, so it may be
    // called only on a frame built without actionClose; CloseAction() returns a pointer that is
    // null on such a frame.
    if (actionClose) {
        frame._closeAction = Engine::Ref<Buttons::ActionButton>(&close.AddComponent<Buttons::ActionButton>());
    } else {
        auto& closeButton = close.AddComponent<Buttons::ScreenControlButton>();
        closeButton.screensToHide.emplace_back(&screen);
        frame._closeButton = Engine::Ref<Buttons::ScreenControlButton>(&closeButton);
    }
    return frame;
}

// For a height of 12 the first row starts at 6 - 0.25 - 1.5 - 0.5 = 3.75, the second at 2.25. With
// rows 1.3 high and 1.5 apart, a gap of 0.2 remains between them.
float ScreenFrame::NextRowTop() const {
    const float top = _size.y * 0.5f - 0.25f - kHeaderHeight - 0.5f;
    return top - static_cast<float>(_rows) * kRowSpacing;
}

// The caller keeps the number of rows within the panel. A card 12 high takes six: the sixth ends
// at 3.75 - 7.5 - 1.3 = -5.05, above the bottom edge at -6.
Engine::Node& ScreenFrame::AddRow(const std::string& label, const std::string& value, bool withGain) {
    const float width = _size.x - 1.2f;
    const float y = NextRowTop() - kRowHeight * 0.5f;
    Engine::Node& row = Widgets::AddNode(Panel(), "Row" + std::to_string(_rows), {0.0f, y});
    // Rows with a gain sit on a dark face, so values in white and in the booster tint both read.
    Widgets::AddSprite(row, withGain ? "screen_frame_stat_row" : "screen_frame_row", {width, kRowHeight}, 2);
    const Engine::Color textColor = withGain ? Widgets::kLightText : Widgets::kDarkText;
    Widgets::AddText(Widgets::AddNode(row, "Label", {-width * 0.5f + 0.4f, 0.0f}), label, 0.5f, textColor,
                     Engine::TextAlignment::Left, 3);
    const float right = width * 0.5f - 0.4f;
    Widgets::AddText(Widgets::AddNode(row, "Value", {withGain ? right - 2.6f : right, 0.0f}), value, 0.5f,
                     textColor, Engine::TextAlignment::Right, 3);
    if (withGain) {
        Widgets::AddText(Widgets::AddNode(row, "Gain", {right, 0.0f}), "", 0.5f, Widgets::kGainText,
                         Engine::TextAlignment::Right, 3);
    }
    // Raised last, because the row's position and its name both use the count from before this
    // row.
    ++_rows;
    return row;
}

}  // namespace Interface
