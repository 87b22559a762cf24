/*
 * Prepares one template function per kind of offer button and files them in the offers' manager
 * under their type. No button is made here: a template builds a fresh one, with sprite, tap area,
 * caption and component, each time it is called. The manager is handed to the module at the end,
 * once its table is filled.
 */
#include "game/scene/OfferButtonsScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/Widgets.h"
#include "game/offers/Manager.h"
#include "game/offers/buttons/ConfigurableCancelButton.h"
#include "game/offers/buttons/ConfigurableClaimButton.h"
#include "game/offers/buttons/ConfigurableDiamondsButton.h"
#include "game/offers/buttons/ConfigurableIapButton.h"
#include "game/offers/buttons/ConfigurableRewardedButton.h"
#include "game/offers/buttons/ConfigurableRewardedMultiplierButton.h"
#include "game/offers/buttons/Type.h"

namespace Scenes {
namespace {

using namespace Interface::ConfigurableComponents;

constexpr Engine::Vector2 kButtonSize{3.6f, 1.3f};
constexpr float kCaptionSize = 0.5f;
// Above the offer windows' panels and rewards.
constexpr int kButtonOrder = 30;

// A button of kind T: the sprite, a tap area of the same size and the caption in the middle; a video
// icon at the left edge for the rewarded kinds.
template <class T>
Engine::Scene::NodeTemplate ButtonTemplate(const std::string& name, const std::string& sprite,
                                           bool videoIcon) {
    // The names and the flag are captured by value, because the function is kept in the manager
    // and called after ButtonTemplate's arguments are gone.
    return [name, sprite, videoIcon](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        // With a parent the button is added at its origin; without one it becomes a node created
        // by the scene alone. Placing it is left to the caller in both cases.
        Engine::Node& node = parent != nullptr ? Interface::Widgets::AddNode(*parent, name, {0.0f, 0.0f})
                                               : scene.CreateNode(name);
        Interface::Widgets::AddSprite(node, sprite, kButtonSize, kButtonOrder);
        node.AddComponent<Engine::TapBox>().SetSize(kButtonSize);
        // A video icon takes up the left side, so the caption moves 0.35 to the right; without an
        // icon it stays in the middle.
        const float captionX = videoIcon ? 0.35f : 0.0f;
        Engine::Node& label = Interface::Widgets::AddNode(node, "Caption", {captionX, 0.0f});
        auto& caption = Interface::Widgets::AddText(label, "", kCaptionSize, Interface::Widgets::kLightText,
                                                    Engine::TextAlignment::Center, kButtonOrder + 1);
        if (videoIcon) {
            // On a button 3.6 wide the icon's centre is -1.8 + 0.55 = -1.25, so at a width of 0.7
            // it covers -1.6 to -0.9. It shares the caption's draw order, one above the button's
            // sprite.
            Engine::Node& icon =
                Interface::Widgets::AddNode(node, "VideoIcon", {-kButtonSize.x * 0.5f + 0.55f, 0.0f});
            Interface::Widgets::AddSprite(icon, "ui_video_icon", {0.7f, 0.7f}, kButtonOrder + 1);
        }
        // T must have a caption member that accepts a text renderer's address. The caption stays
        // empty here, so its wording comes from the button.
        auto& button = node.AddComponent<T>();
        button.caption = &caption;
        return node;
    };
}

}  // namespace

void OfferButtonsScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    Engine::Node& node = Interface::Widgets::AddNode(root, "ConfigurableComponentsManager", {0.0f, 0.0f});
    auto& manager = node.AddComponent<Manager>();
    // The key and the component kind have to match, as nothing checks them against each other: a
    // wrong pair would still compile and yield the wrong button for that type. A new type needs
    // its own entry here.
    manager.buttons[Buttons::Type::Cancel] =
        ButtonTemplate<Buttons::ConfigurableCancelButton>("CancelButton", "offer_button_cancel", false);
    manager.buttons[Buttons::Type::Claim] =
        ButtonTemplate<Buttons::ConfigurableClaimButton>("ClaimButton", "offer_button_claim", false);
    manager.buttons[Buttons::Type::Rewarded] =
        ButtonTemplate<Buttons::ConfigurableRewardedButton>("RewardedButton", "offer_button_rewarded", true);
    // Uses the same sprite and icon as the plain rewarded button; the two differ in component and
    // node name only.
    manager.buttons[Buttons::Type::RewardedMultiplier] =
        ButtonTemplate<Buttons::ConfigurableRewardedMultiplierButton>("RewardedMultiplierButton",
                                                                      "offer_button_rewarded", true);
    manager.buttons[Buttons::Type::Diamonds] =
        ButtonTemplate<Buttons::ConfigurableDiamondsButton>("DiamondsButton", "offer_button_diamonds", false);
    manager.buttons[Buttons::Type::Iap] =
        ButtonTemplate<Buttons::ConfigurableIapButton>("IapButton", "offer_button_iap", false);
    module.configurableComponentsManager = &manager;
}

}  // namespace Scenes
