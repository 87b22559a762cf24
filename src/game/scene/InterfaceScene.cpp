#include "game/scene/InterfaceScene.h"

#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/Backdrop.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/interface/hud/CoinsLabel.h"
#include "game/interface/screens/OfflineEarningsScreen.h"

namespace Scenes {
namespace {

// Far larger than any view, so that the sheet dims the whole world whatever the screen's shape.
constexpr float kBackdropSize = 200.0f;
constexpr float kOptionsButtonSize = 1.6f;

Engine::Node& MakeBackdrop(Engine::Scene& scene, Engine::Node& parent) {
    Engine::Node& node = scene.CreateNode("Backdrop", &parent);
    node.SetLayer(parent.Layer());
    auto& sprite = node.AddComponent<Engine::SpriteRenderer>("modal_backdrop");
    sprite.size = {kBackdropSize, kBackdropSize};
    sprite.color = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    // Under the HUD, so the counters stay readable while a screen is open.
    sprite.SetSortingLayerName("UI");
    sprite.sortingOrder = -100;
    node.AddComponent<Engine::TapBox>().SetSize({kBackdropSize, kBackdropSize});
    node.AddComponent<Interface::Backdrop>();
    return node;
}

// Until the game's own screens exist, the options button opens this one, so that the stack, the
// backdrop and the back key can be seen working.
Interface::InterfaceScreen& MakeTestScreen(Engine::Scene& scene, Engine::Node& parent) {
    Engine::Node& node = scene.CreateNode("TestScreen", &parent);
    node.SetLayer(parent.Layer());
    auto& screen = node.AddComponent<Interface::InterfaceScreen>();
    screen.backdropCanClose = true;
    Interface::ScreenFrame& frame = Interface::ScreenFrame::Build(screen, "Test screen", {12.0f, 7.6f});
    frame.AddRow("Tap outside to close");
    frame.AddRow("Escape", "closes the top");
    frame.AddRow("Screens open on", "a stack");
    node.SetLocalScale({0.0f, 0.0f, 1.0f});
    node.SetActive(false);
    return screen;
}

Engine::Node& MakeOptionsButton(Engine::Scene& scene, Engine::Node& parent,
                                Interface::InterfaceScreen& opens) {
    Engine::Node& node = scene.CreateNode("OptionsButton", &parent);
    node.SetLayer(parent.Layer());
    // Top right, low enough to show on a 4:3 tablet (a 19.2-unit-high view) until edge anchoring pins it.
    node.SetLocalPosition({6.0f, 8.6f, 0.0f});
    auto& sprite = node.AddComponent<Engine::SpriteRenderer>("hud_options_button");
    sprite.size = {kOptionsButtonSize, kOptionsButtonSize};
    sprite.SetSortingLayerName("UI");
    sprite.sortingOrder = 10;
    node.AddComponent<Engine::TapBox>().SetSize({kOptionsButtonSize, kOptionsButtonSize});
    node.AddComponent<Interface::Buttons::ScreenControlButton>().screensToShow.emplace_back(&opens);
    return node;
}

// A plain coin count at the top left until the HUD counters are built.
void MakeCoinsLabel(Engine::Scene& scene, Engine::Node& parent) {
    Engine::Node& node = scene.CreateNode("CoinsLabel", &parent);
    node.SetLayer(parent.Layer());
    node.SetLocalPosition({-4.6f, 8.6f, 0.0f});
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = 0.7f;
    text.SetSortingLayerName("UI");
    text.sortingOrder = 10;
    node.AddComponent<Interface::CoinsLabel>().text = &text;
}

}  // namespace

void InterfaceScene::Build(Engine::Scene& scene, Core::Modules::InterfaceModule& module) {
    Engine::Node& root = scene.CreateNode("Interface");
    root.SetLayer(Engine::LayerMask::NameToLayer(kLayer));

    Engine::Node& backdrop = MakeBackdrop(scene, root);
    module.backdrop = backdrop.GetComponent<Interface::Backdrop>();

    Interface::InterfaceScreen& testScreen = MakeTestScreen(scene, root);
    module.screens.emplace_back(&testScreen);
    module.optionsButton = &MakeOptionsButton(scene, root, testScreen);
    MakeCoinsLabel(scene, root);
    module.screens.emplace_back(&Interface::Screens::OfflineEarningsScreen::Build(root));
}

}  // namespace Scenes
