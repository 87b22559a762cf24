#include "game/interface/framework/ScreenFrame.h"

#include "engine/scene/DrawGroup.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/InterfacePosition.h"

namespace Interface {
namespace {

constexpr Engine::Color kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kRowTextColor{0.31f, 0.2f, 0.14f, 1.0f};
constexpr float kHeaderHeight = 1.5f;
constexpr float kCloseSize = 1.3f;

Engine::Node& AddNode(Engine::Node& parent, const std::string& name, Engine::Vector2 position) {
    Engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    node.SetLayer(parent.Layer());
    return node;
}

Engine::SpriteRenderer& AddSprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size,
                                  int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.sortingOrder = order;
    renderer.SetSortingLayerName(ScreenFrame::kSortingLayer);
    return renderer;
}

Engine::TextRenderer& AddText(Engine::Node& node, const std::string& text, float fontSize,
                              Engine::Color color, Engine::TextAlignment alignment, int order) {
    auto& renderer = node.AddComponent<Engine::TextRenderer>(text);
    renderer.fontSize = fontSize;
    renderer.color = color;
    renderer.alignment = alignment;
    renderer.sortingOrder = order;
    renderer.SetSortingLayerName(ScreenFrame::kSortingLayer);
    return renderer;
}

}  // namespace

ScreenFrame& ScreenFrame::Build(InterfaceScreen& screen, const std::string& title, Engine::Vector2 size) {
    Engine::Node& root = screen.GetNode();
    // The open screen sorts above the backdrop and the HUD, as one unit.
    if (root.GetComponent<Engine::DrawGroup>() == nullptr) {
        root.AddComponent<Engine::DrawGroup>().SetSortingLayerName(kSortingLayer);
    }
    Engine::Node& frameNode = AddNode(root, "Frame", {0.0f, 0.0f});
    // Centred on every screen shape and below the notch; a screen that must not move sets ignoreNotch.
    frameNode.AddComponent<InterfacePosition>().location = LocationType::Center;
    ScreenFrame& frame = frameNode.AddComponent<ScreenFrame>();
    frame._size = size;

    AddSprite(AddNode(frameNode, "Shadow", {0.18f, -0.22f}), "screen_frame_shadow", size, 0);

    Engine::Node& panel = AddNode(frameNode, "Panel", {0.0f, 0.0f});
    AddSprite(panel, "screen_frame_panel", size, 1);
    // Presses on the card stay on the card instead of reaching the backdrop behind it.
    panel.AddComponent<Engine::TapBox>().SetSize(size);
    frame._panel = Engine::Ref<Engine::Node>(&panel);

    const float headerY = size.y * 0.5f - 0.25f - kHeaderHeight * 0.5f;
    Engine::Node& header = AddNode(panel, "Header", {0.0f, headerY});
    AddSprite(header, "screen_frame_header", {size.x - 0.5f, kHeaderHeight}, 2);
    Engine::Node& titleNode = AddNode(header, "Title", {0.0f, 0.0f});
    frame._title = Engine::Ref<Engine::TextRenderer>(
        &AddText(titleNode, title, 0.75f, kTitleColor, Engine::TextAlignment::Center, 3));

    Engine::Node& close = AddNode(panel, "CloseButton", {size.x * 0.5f - 0.35f, size.y * 0.5f - 0.35f});
    AddSprite(close, "screen_frame_close", {kCloseSize, kCloseSize}, 4);
    close.AddComponent<Engine::TapBox>().SetSize({kCloseSize, kCloseSize});
    auto& closeButton = close.AddComponent<Buttons::ScreenControlButton>();
    closeButton.screensToHide.emplace_back(&screen);
    frame._closeButton = Engine::Ref<Buttons::ScreenControlButton>(&closeButton);
    return frame;
}

Engine::Node& ScreenFrame::AddRow(const std::string& label, const std::string& value) {
    const float width = _size.x - 1.2f;
    const float top = _size.y * 0.5f - 0.25f - kHeaderHeight - 0.5f;
    const float y = top - kRowHeight * 0.5f - static_cast<float>(_rows) * kRowSpacing;
    Engine::Node& row = AddNode(Panel(), "Row" + std::to_string(_rows), {0.0f, y});
    AddSprite(row, "screen_frame_row", {width, kRowHeight}, 2);
    AddText(AddNode(row, "Label", {-width * 0.5f + 0.4f, 0.0f}), label, 0.5f, kRowTextColor,
            Engine::TextAlignment::Left, 3);
    AddText(AddNode(row, "Value", {width * 0.5f - 0.4f, 0.0f}), value, 0.5f, kRowTextColor,
            Engine::TextAlignment::Right, 3);
    ++_rows;
    return row;
}

}  // namespace Interface
