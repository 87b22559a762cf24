/*
 * Turns a JSON layout into the pop-up that shows a claimed reward: a backdrop, a bar with a
 * caption, three currency icons and a booster group. Build hands a callback to LayoutJson::Build,
 * and the callback passes the layout to BuildPopUp, which creates the nodes and stores pointers to
 * them in one ClaimAnimation component. That component takes the boosters button from the
 * interface module and is itself published there as the last step. Small helpers read position,
 * size, font size and order from the layout, so placement is tuned in the JSON and not here.
 */
#include "game/scene/ClaimAnimationScene.h"

#include "engine/math/Color.h"
#include "engine/scene/Animator.h"
#include "engine/scene/DrawGroup.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/Widgets.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/scene/InterfaceScene.h"
#include "game/scene/LayoutJson.h"

namespace Scenes {
namespace {

using Interface::Widgets;
using Interface::ConfigurableComponents::Rewards::ClaimAnimation;
using LayoutJson::Json;
using LayoutJson::Point;
using LayoutJson::Size;

// Creates the node at the origin and then moves it to the layout's position. The key is required:
// at() throws when it is missing and does not fall back to zero.
Engine::Node& Part(Engine::Node& parent, const char* name, const Json& layout) {
    Engine::Node& node = Widgets::AddNode(parent, name, {0.0f, 0.0f});
    node.SetLocalPosition(Point(layout.at("position")));
    return node;
}

Engine::SpriteRenderer& Sprite(Engine::Node& node, const std::string& sprite, const Json& layout) {
    return Widgets::AddSprite(node, sprite, Size(layout.at("size")), layout.at("order").get<int>());
}

// Reads only the font size and order; placing the node is up to the caller. That is why the
// badge's amount needs no position and sits at the badge's centre.
Engine::TextRenderer& Text(Engine::Node& node, const Json& layout) {
    return Widgets::AddText(node, "", layout.at("fontSize").get<float>(), Widgets::kLightText,
                            Engine::TextAlignment::Center, layout.at("order").get<int>());
}

void BuildPopUp(Engine::Scene& scene, const Json& layout, Core::Modules::InterfaceModule& module) {
    // The anchor stays active so that it is placed at the start; the pop-up under it waits closed.
    Engine::Node& anchor = scene.CreateNode("ClaimAnimationAnchor");
    // The anchor is created without a parent, so its layer has to be set by hand.
    anchor.SetLayer(Engine::LayerMask::NameToLayer(InterfaceScene::kLayer));
    auto& position = anchor.AddComponent<Interface::InterfacePosition>();
    position.location = Interface::LocationType::Center;
    position.offset = Point(layout.at("position"));
    position.ignoreNotch = true;

    Engine::Node& node = Widgets::AddNode(anchor, "ClaimAnimation", {0.0f, 0.0f});
    node.SetActive(false);
    auto& group = node.AddComponent<Engine::DrawGroup>();
    group.SetSortingLayerName(Widgets::kSortingLayer);
    group.sortingOrder = layout.at("sortingOrder").get<int>();
    // The state is registered under the name ClaimAnimation itself defines, so both sides use the
    // same one.
    node.AddComponent<Engine::Animator>().AddState(ClaimAnimation::kStateName,
                                                   layout.at("animationLength").get<float>());
    auto& popUp = node.AddComponent<ClaimAnimation>();
    popUp.growShare = layout.at("growShare").get<float>();
    popUp.fadeShare = layout.at("fadeShare").get<float>();

    const Json& backdropLayout = layout.at("backdrop");
    Engine::Node& backdrop = Widgets::AddNode(node, "Backdrop", {0.0f, 0.0f});
    auto& dim = Sprite(backdrop, backdropLayout.at("sprite").get<std::string>(), backdropLayout);
    // White leaves the sprite's own colours as they are; only the alpha from the layout changes
    // how strongly it covers the scene.
    dim.color = Engine::Color(1.0f, 1.0f, 1.0f, backdropLayout.at("alpha").get<float>());
    // The sheet keeps taps from what lies under it while the booster is shown.
    backdrop.AddComponent<Engine::TapBox>().SetSize(Size(backdropLayout.at("size")));
    backdrop.SetActive(false);
    popUp.backdrop = &backdrop;

    Engine::Node& bar = Part(node, "Bar", layout.at("bar"));
    popUp.barGroup = &bar;
    // The bar starts without a picture; the four names stored below are the choices for it, one
    // for each kind of reward.
    popUp.rewardBar = &Sprite(bar, "", layout.at("bar"));
    const Json& captionLayout = layout.at("caption");
    Engine::Node& caption = Widgets::AddNode(bar, "Caption", {0.0f, 0.0f});
    // The layout gives the caption in the same space as the bar, but the node is the bar's child,
    // so the bar's position is subtracted. With the bar at y 3 and the caption at y 3.5, the local
    // y becomes 0.5.
    caption.SetLocalPosition(Point(captionLayout.at("position")) - Point(layout.at("bar").at("position")));
    popUp.caption = &Text(caption, captionLayout);
    const Json& bars = layout.at("barSprites");
    popUp.coinsBar = bars.at("coins").get<std::string>();
    popUp.dollarsBar = bars.at("dollars").get<std::string>();
    popUp.diamondsBar = bars.at("diamonds").get<std::string>();
    popUp.timeBar = bars.at("time").get<std::string>();

    const Json& iconLayout = layout.at("icons");
    const Json& icons = layout.at("iconSprites");
    // The three icons share one layout entry and therefore lie on top of each other. Each starts
    // inactive, so that only the one needed has to be switched on.
    const auto icon = [&](const char* name, const char* key) -> Engine::SpriteRenderer& {
        Engine::Node& iconNode = Part(node, name, iconLayout);
        auto& sprite = Sprite(iconNode, icons.at(key).get<std::string>(), iconLayout);
        iconNode.SetActive(false);
        return sprite;
    };
    popUp.coinsIcon = &icon("CoinsIcon", "coins");
    popUp.dollarsIcon = &icon("DollarsIcon", "dollars");
    auto& diamondsIcon = icon("DiamondsIcon", "diamonds");
    popUp.diamondsIcon = &diamondsIcon;
    // Keeps the sprite the icon was built with, so it is still known after the icon has been given
    // another.
    popUp.defaultDiamondsSprite = diamondsIcon.sprite;

    const Json& boosterLayout = layout.at("booster");
    popUp.boosterContainerStart = Point(boosterLayout.at("start"));
    Engine::Node& container = Widgets::AddNode(node, "BoosterContainer", {0.0f, 0.0f});
    // Placed from the value just stored in the component, so the node's first position and the
    // remembered start cannot differ.
    container.SetLocalPosition(popUp.boosterContainerStart);
    container.SetActive(false);
    popUp.boosterContainer = &container;
    popUp.boosterIcon =
        &Sprite(Part(container, "Icon", boosterLayout.at("icon")), "", boosterLayout.at("icon"));
    popUp.boosterMultiplier =
        &Text(Part(container, "Multiplier", boosterLayout.at("multiplier")), boosterLayout.at("multiplier"));
    const Json& badgeLayout = boosterLayout.at("badge");
    Engine::Node& badge = Part(container, "AmountBadge", badgeLayout);
    Sprite(badge, badgeLayout.at("sprite").get<std::string>(), badgeLayout);
    auto& amount = Text(Widgets::AddNode(badge, "Amount", {0.0f, 0.0f}), boosterLayout.at("amount"));
    // Hides the amount as well, since its text is a child of the badge.
    badge.SetActive(false);
    popUp.boosterAmount = &amount;

    // The button is read once, at this moment; a later change in the module does not reach the
    // pop-up.
    popUp.boostersButton = module.boostersButton;
    // Assigned only when everything above has succeeded, so a missing layout key that throws on
    // the way leaves the module's previous value in place.
    module.claimAnimation = &popUp;
}

}  // namespace

void ClaimAnimationScene::Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                                Core::Modules::InterfaceModule& module, std::vector<std::string>& errors) {
    // The callback holds references to the scene and module, so it may run only during this call.
    LayoutJson::Build(contentFolder / kFileName, errors,
                      [&](const Json& layout) { BuildPopUp(scene, layout, module); });
}

}  // namespace Scenes
