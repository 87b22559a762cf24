/*
 * Builds the loading cover as a node tree and wires its parts into a LoadingScreen component on
 * the root. Everything drawn hangs below the "Cover" node, which the screen receives as its
 * renderer. The progress bar and the update notice are two sections at the same spot, with the
 * notice switched off at first. The interface module gets the screen last, once its parts are
 * connected.
 */
#include "game/scene/LoadingScene.h"

#include <string>

#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/LoadingScreen.h"
#include "game/scene/InterfaceScene.h"

namespace Scenes {
namespace {

// Far larger than any view, so that nothing of the farm shows round the cover whatever the screen's shape.
constexpr float kCoverSize = 200.0f;
constexpr float kBarWidth = 8.0f;
constexpr float kBarHeight = 0.6f;
// Above every screen and effect of the game.
constexpr const char* kSortingLayer = "GlobalEffects";
// Base for the order values passed to the helpers below, which are offsets from it: 0 for the
// background up to 3 for the button label, so 1000 to 1003.
constexpr int kOrder = 1000;

Engine::Node& Child(Engine::Scene& scene, Engine::Node& parent, const char* name, Engine::Vector3 position) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    // The layer is copied once, at creation, so a parent's layer has to be set before its children
    // are made.
    node.SetLayer(parent.Layer());
    node.SetLocalPosition(position);
    return node;
}

Engine::SpriteRenderer& Sprite(Engine::Node& node, const char* sprite, Engine::Vector2 size, int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName(kSortingLayer);
    renderer.sortingOrder = kOrder + order;
    return renderer;
}

Engine::TextRenderer& Text(Engine::Node& node, float fontSize, Engine::Color color, int order) {
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = fontSize;
    text.color = color;
    text.richText = false;
    text.SetSortingLayerName(kSortingLayer);
    text.sortingOrder = kOrder + order;
    return text;
}

}  // namespace

void LoadingScene::Build(Engine::Scene& scene, Core::Modules::InterfaceModule& module) {
    Engine::Node& root = scene.CreateNode("LoadingScreen");
    // This comes before the first Child call so that the whole tree inherits the layer.
    root.SetLayer(Engine::LayerMask::NameToLayer(InterfaceScene::kLayer));
    auto& screen = root.AddComponent<Interface::Screens::LoadingScreen>();
    screen.versionCode = kVersionCode;

    Engine::Node& cover = Child(scene, root, "Cover", {0.0f, 0.0f, -5.0f});
    screen.screenRenderer = &cover;
    Engine::Node& background = Child(scene, cover, "Background", {});
    Sprite(background, "loading_background", {kCoverSize, kCoverSize}, 0);
    // The cover takes every tap while it shows, so nothing under it can be pressed.
    background.AddComponent<Engine::TapBox>().SetSize({kCoverSize, kCoverSize});
    screen.background = &background;

    Engine::Node& logo = Child(scene, cover, "Logo", {0.0f, 3.2f, 0.0f});
    Sprite(logo, "loading_logo", {4.2f, 4.2f}, 1);
    Engine::Node& title = Child(scene, cover, "Title", {0.0f, 0.3f, 0.0f});
    Text(title, 1.3f, Engine::Color::White(), 2).text = "Quillo Farm";

    Engine::Node& loading = Child(scene, cover, "LoadingSection", {0.0f, -2.2f, 0.0f});
    screen.loadingSection = &loading;
    // The frame is 8.3 by 0.9 around an 8.0 by 0.6 fill, which leaves a border of 0.15 on each
    // side.
    Sprite(Child(scene, loading, "BarFrame", {}), "loading_bar_frame", {kBarWidth + 0.3f, kBarHeight + 0.3f},
           1);
    Engine::Node& fill = Child(scene, loading, "BarFill", {});
    Sprite(fill, "loading_bar", {kBarWidth, kBarHeight}, 2);
    screen.progressFill = &fill;
    // The screen gets the same width the fill sprite was drawn with, so the two must change
    // together.
    screen.progressWidth = kBarWidth;

    // Shares its position with LoadingSection, so both sections showing at once would overlap.
    Engine::Node& update = Child(scene, cover, "UpdateSection", {0.0f, -2.2f, 0.0f});
    screen.updateSection = &update;
    screen.updateText =
        &Text(Child(scene, update, "Notice", {0.0f, 0.4f, 0.0f}), 0.6f, Engine::Color::White(), 2);
    Engine::Node& button = Child(scene, update, "UpdateButton", {0.0f, -1.2f, 0.0f});
    Sprite(button, "field_buy_button", {5.0f, 1.3f}, 2);
    // The tap area matches the button's picture; change both sizes together.
    button.AddComponent<Engine::TapBox>().SetSize({5.0f, 1.3f});
    screen.updateButton = &button.AddComponent<Interface::Buttons::ActionButton>();
    screen.updateButtonText =
        &Text(Child(scene, button, "Label", {}), 0.6f, Engine::Color(0.24f, 0.16f, 0.04f, 1.0f), 3);
    // Loading is the starting state, so the notice is hidden here, after its children have been
    // built and wired.
    update.SetActive(false);

    // The module stores only an address, so the screen's node must live as long as the module uses
    // it.
    module.loadingScreen = &screen;
}

}  // namespace Scenes
