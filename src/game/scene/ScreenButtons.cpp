/*
 * Turns a plain action button into one with a caption above and a diamond price below, reusing the
 * label the button already has and adding a second text for the price.
 */
#include "game/scene/ScreenButtons.h"

#include "game/interface/framework/Widgets.h"
#include "game/scene/ScreenParts.h"

namespace Scenes {

using Interface::Widgets;

// The button must have a "Label" child with a text on it, as neither lookup is checked for null.
Engine::TextRenderer& ScreenButtons::LabelOf(Interface::Buttons::ActionButton& button) {
    return *button.GetNode().Find("Label")->GetComponent<Engine::TextRenderer>();
}

Interface::Buttons::ActionButton& ScreenButtons::DiamondButton(Engine::Node& parent, const std::string& name,
                                                               Engine::Vector2 position, Engine::Vector2 size,
                                                               const std::string& captionKey, bool upperCase,
                                                               Engine::TextRenderer*& price) {
    // The caption is left empty here because the key set below supplies it.
    auto& button = Widgets::AddActionButton(parent, name, position, size, "ui_diamond_button", "", 4);
    Engine::TextRenderer& caption = LabelOf(button);
    // With a height of 1.7 the caption sits at 0.34 and the price at -0.374, both with a font size
    // of 0.51.
    caption.GetNode().SetLocalPosition({0.0f, size.y * 0.2f, 0.0f});
    caption.fontSize = size.y * 0.3f;
    ScreenParts::Localized(caption, captionKey, upperCase);
    auto& text = Widgets::AddText(Widgets::AddNode(button.GetNode(), "Price", {0.0f, -size.y * 0.22f}), "",
                                  size.y * 0.3f, Widgets::kLightText, Engine::TextAlignment::Center, 6);
    text.spriteSet = "diamonds";
    price = &text;
    return button;
}

}  // namespace Scenes
