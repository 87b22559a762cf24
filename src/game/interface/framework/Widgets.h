#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Interface::Buttons {
class ActionButton;
class PurchaseButton;
class IapButton;
}  // namespace Interface::Buttons

namespace Interface {

// The pieces every screen is made of, drawn on one sorting layer: nodes, sprites, texts, buttons with
// labels or prices and the sliding progress bar. Screens and frames build themselves from these so they
// look alike and later screens need no drawing code of their own.
class Widgets {
public:
    static constexpr const char* kSortingLayer = "TopUI";
    static constexpr Engine::Color kDarkText{0.31f, 0.2f, 0.14f, 1.0f};
    static constexpr Engine::Color kGainText{0.77f, 0.93f, 0.55f, 1.0f};
    static constexpr Engine::Color kLightText{1.0f, 1.0f, 1.0f, 1.0f};

    static Engine::Node& AddNode(Engine::Node& parent, const std::string& name, Engine::Vector2 position);
    static Engine::SpriteRenderer& AddSprite(Engine::Node& node, const std::string& sprite,
                                             Engine::Vector2 size, int order);
    static Engine::TextRenderer& AddText(Engine::Node& node, const std::string& text, float fontSize,
                                         Engine::Color color, Engine::TextAlignment alignment, int order);
    // A sprite with a tap area and a centred label child named "Label".
    static Buttons::ActionButton& AddActionButton(Engine::Node& parent, const std::string& name,
                                                  Engine::Vector2 position, Engine::Vector2 size,
                                                  const std::string& sprite, const std::string& label,
                                                  int order);
    // The buy button: its name on the upper half, the price ("<sprite=0> 12.3K") on the lower half and a
    // darker face shown while the price is short or the button is maxed.
    static Buttons::PurchaseButton& AddPurchaseButton(Engine::Node& parent, const std::string& name,
                                                      Engine::Vector2 position, Engine::Vector2 size,
                                                      const std::string& currency, int order);
    // The in-app buy button: the store's price text in the middle.
    static Buttons::IapButton& AddIapButton(Engine::Node& parent, const std::string& name,
                                            Engine::Vector2 position, Engine::Vector2 size, int order);
    // A track of the given width whose left edge is at position; returns the node whose local x, from
    // -width (empty) to 0 (full), the fill follows.
    static Engine::Node& AddProgressBar(Engine::Node& parent, const std::string& name,
                                        Engine::Vector2 position, Engine::Vector2 size, int order);
};

}  // namespace Interface
