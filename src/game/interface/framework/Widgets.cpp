/*
 * Assembles interface pieces from engine nodes and components. The button and bar builders start
 * with AddNode, hang child nodes under the result and give the parts sorting orders counted up
 * from the caller's, so widgets that overlap need gaps between their orders: a purchase button
 * reaches order + 3. Where a button or bar needs its parts, the builder hands it pointers to them
 * before returning. Nothing is kept between calls.
 */
#include "game/interface/framework/Widgets.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/IapButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/framework/ProgressBar.h"

namespace Interface {

// The position is relative to the parent, with z at 0. The layer is taken from the parent as it
// stands at this call.
Engine::Node& Widgets::AddNode(Engine::Node& parent, const std::string& name, Engine::Vector2 position) {
    Engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    node.SetLayer(parent.Layer());
    return node;
}

Engine::SpriteRenderer& Widgets::AddSprite(Engine::Node& node, const std::string& sprite,
                                           Engine::Vector2 size, int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.sortingOrder = order;
    // Sprites and texts share this sorting layer, so the order argument alone ranks them against
    // each other.
    renderer.SetSortingLayerName(kSortingLayer);
    return renderer;
}

Engine::TextRenderer& Widgets::AddText(Engine::Node& node, const std::string& text, float fontSize,
                                       Engine::Color color, Engine::TextAlignment alignment, int order) {
    auto& renderer = node.AddComponent<Engine::TextRenderer>(text);
    renderer.fontSize = fontSize;
    renderer.color = color;
    renderer.alignment = alignment;
    renderer.sortingOrder = order;
    renderer.SetSortingLayerName(kSortingLayer);
    return renderer;
}

Buttons::ActionButton& Widgets::AddActionButton(Engine::Node& parent, const std::string& name,
                                                Engine::Vector2 position, Engine::Vector2 size,
                                                const std::string& sprite, const std::string& label,
                                                int order) {
    Engine::Node& node = AddNode(parent, name, position);
    AddSprite(node, sprite, size, order);
    // The tap area gets the face's own size, so taps match what is drawn.
    node.AddComponent<Engine::TapBox>().SetSize(size);
    // The font follows the button's height: a height of 2 gives a label of 0.9. One order higher
    // keeps it above the face.
    AddText(AddNode(node, "Label", {0.0f, 0.0f}), label, size.y * 0.45f, kLightText,
            Engine::TextAlignment::Center, order + 1);
    return node.AddComponent<Buttons::ActionButton>();
}

Buttons::IapButton& Widgets::AddIapButton(Engine::Node& parent, const std::string& name,
                                          Engine::Vector2 position, Engine::Vector2 size, int order) {
    Engine::Node& node = AddNode(parent, name, position);
    AddSprite(node, "ui_buy_button", size, order);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    // The price starts empty and is handed to the button below, through its price member.
    auto& price = AddText(AddNode(node, "Price", {0.0f, 0.0f}), "", size.y * 0.42f, kLightText,
                          Engine::TextAlignment::Center, order + 1);
    auto& button = node.AddComponent<Buttons::IapButton>();
    button.price = &price;
    return button;
}

Buttons::PurchaseButton& Widgets::AddPurchaseButton(Engine::Node& parent, const std::string& name,
                                                    Engine::Vector2 position, Engine::Vector2 size,
                                                    const std::string& currency, int order) {
    Engine::Node& node = AddNode(parent, name, position);
    AddSprite(node, "ui_buy_button", size, order);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    // The darker face has the full size and sits one order above the normal one, so showing it
    // covers that face without hiding it. The texts at order + 2 stay readable over either face.
    Engine::Node& shortLook = AddNode(node, "InsufficientFunds", {0.0f, 0.0f});
    AddSprite(shortLook, "ui_buy_button_short", size, order + 1);
    // Keeps the icon just inside the upper right corner. On a 3 by 1 button its centre is at (1.2,
    // 0.25), so at 0.4 wide it ends at 1.4, short of the edge at 1.5.
    Engine::Node& icon = AddNode(node, "IconInfo", {size.x * 0.5f - 0.3f, size.y * 0.5f - 0.25f});
    AddSprite(icon, "ui_exclamation", {0.4f, 0.4f}, order + 3);
    auto& label = AddText(AddNode(node, "Name", {0.0f, size.y * 0.2f}), "", size.y * 0.3f, kLightText,
                          Engine::TextAlignment::Center, order + 2);
    auto& price = AddText(AddNode(node, "Price", {0.0f, -size.y * 0.22f}), "", size.y * 0.3f, kLightText,
                          Engine::TextAlignment::Center, order + 2);
    // The price's icon is the wallet's.
    if (currency == "dollars" || currency == "diamonds") {
        // Other currencies leave the text's sprite set as it was created.
        price.spriteSet = currency;
    }
    auto& button = node.AddComponent<Buttons::PurchaseButton>();
    button.currency = currency;
    button.buttonName = &label;
    button.upgradePriceText = &price;
    button.insufficientFundsBackground = &shortLook;
    button.iconInfo = &icon;
    return button;
}

Engine::Node& Widgets::AddProgressBar(Engine::Node& parent, const std::string& name, Engine::Vector2 position,
                                      Engine::Vector2 size, int order) {
    Engine::Node& origin = AddNode(parent, name, position);
    // Sprites are centred on their node, so half the width puts the track's left edge on the
    // origin: a width of 4 centres it at 2 and covers 0 to 4.
    AddSprite(AddNode(origin, "Track", {size.x * 0.5f, 0.0f}), "ui_bar_track", size, order);
    // Starts at the empty end. For a width of 4, x is -4 when empty, -2 at half and 0 when full.
    Engine::Node& progress = AddNode(origin, "Progress", {-size.x, 0.0f});
    Engine::Node& fillNode = AddNode(progress, "Fill", {0.0f, 0.0f});
    // The fill begins with no width; the bar component sizes it through the pointer set below.
    auto& fill = AddSprite(fillNode, "ui_bar_fill", {0.0f, size.y}, order + 1);
    auto& bar = progress.AddComponent<ProgressBar>();
    bar.width = size.x;
    bar.height = size.y;
    bar.fill = &fill;
    // Comes after width, height and fill are set, since the first layout needs all three.
    bar.Refresh();
    // Moving this node changes the progress shown. To move the whole bar, move its parent, the
    // origin.
    return progress;
}

}  // namespace Interface
