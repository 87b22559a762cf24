/*
 * Builds the nodes, sprites and texts of both card faces and stores pointers to them in the card
 * display, which can then fill and flip them. Neither face is hidden here, so showing one at a
 * time is left to the user of cardFront and cardBack.
 */
#include "game/scene/FarmerCardFaces.h"

#include "game/interface/framework/Widgets.h"

namespace Scenes {

using Interface::Widgets;

void FarmerCardFaces::Build(Interface::FarmerCardDisplay& card, Engine::Node& node, Engine::Vector2 size) {
    Engine::Node& front = Widgets::AddNode(node, "Front", {0.0f, 0.0f});
    Widgets::AddSprite(front, "manager_card_cover", size, 3);
    card.cardFront = &front;

    Engine::Node& back = Widgets::AddNode(node, "Back", {0.0f, 0.0f});
    card.cardBack = &back;
    // Only the cover and this background follow the card's size. The icon and text below have
    // fixed places and sizes, so a different card size means adjusting them by hand.
    card.backgroundRenderer = &Widgets::AddSprite(back, "manager_background_common", size, 2);
    card.iconRenderer = &Widgets::AddSprite(Widgets::AddNode(back, "Icon", {0.0f, 0.6f}),
                                            "manager_badge_empty", {1.9f, 1.9f}, 4);
    card.farmerName = &Widgets::AddText(Widgets::AddNode(back, "Name", {0.0f, -0.75f}), "", 0.45f,
                                        Widgets::kLightText, Engine::TextAlignment::Center, 5);
    card.boosterName = &Widgets::AddText(Widgets::AddNode(back, "Booster", {0.0f, -1.25f}), "", 0.32f,
                                         Widgets::kLightText, Engine::TextAlignment::Center, 5);
    card.boosterMultiplier = &Widgets::AddText(Widgets::AddNode(back, "Multiplier", {0.0f, -1.7f}), "", 0.45f,
                                               Widgets::kLightText, Engine::TextAlignment::Center, 5);
}

}  // namespace Scenes
