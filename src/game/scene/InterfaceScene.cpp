#include "game/scene/InterfaceScene.h"

#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/Game.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/Backdrop.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/interface/screens/OfflineEarningsScreen.h"
#include "game/interface/screens/RankUpScreen.h"
#include "game/scene/HudScene.h"
#include "game/scene/PortersScreensScene.h"
#include "game/scene/UpgradeScreensScene.h"

namespace Scenes {
namespace {

// Far larger than any view, so that the sheet dims the whole world whatever the screen's shape.
constexpr float kBackdropSize = 200.0f;
constexpr float kOptionsButtonSize = 1.6f;
// From the anchored corner to the element's centre: clear of the edges and of each other.
constexpr Engine::Vector3 kOptionsButtonInset{-1.2f, -1.2f, 0.0f};

void Anchor(Engine::Node& node, Interface::LocationType location, Engine::Vector3 offset) {
    auto& anchor = node.AddComponent<Interface::InterfacePosition>();
    anchor.location = location;
    anchor.offset = offset;
}
constexpr Engine::Vector2 kRankUpFrameSize{9.0f, 6.0f};
constexpr Engine::Vector2 kRankUpButtonSize{4.6f, 1.5f};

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
    Anchor(node, Interface::LocationType::RightTop, kOptionsButtonInset);
    auto& sprite = node.AddComponent<Engine::SpriteRenderer>("hud_options_button");
    sprite.size = {kOptionsButtonSize, kOptionsButtonSize};
    sprite.SetSortingLayerName("UI");
    sprite.sortingOrder = 10;
    node.AddComponent<Engine::TapBox>().SetSize({kOptionsButtonSize, kOptionsButtonSize});
    node.AddComponent<Interface::Buttons::ScreenControlButton>().screensToShow.emplace_back(&opens);
    return node;
}

// The stand-in rank-up window: the rank reached in the title and one button that closes it.
Interface::InterfaceScreen& MakeRankUpScreen(Engine::Scene& scene, Engine::Node& parent) {
    Engine::Node& node = scene.CreateNode("RankUpScreen", &parent);
    node.SetLayer(parent.Layer());
    auto& screen = node.AddComponent<Interface::RankUpScreen>();
    screen.backdropCanClose = true;
    Interface::ScreenFrame& frame = Interface::ScreenFrame::Build(screen, "", kRankUpFrameSize);
    screen.title = &frame.Title();

    Engine::Node& button = scene.CreateNode("RankUpButton", &frame.Panel());
    button.SetLayer(parent.Layer());
    button.SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto& sprite = button.AddComponent<Engine::SpriteRenderer>("rank_up_button");
    sprite.size = kRankUpButtonSize;
    sprite.SetSortingLayerName(Interface::ScreenFrame::kSortingLayer);
    sprite.sortingOrder = 4;
    button.AddComponent<Engine::TapBox>().SetSize(kRankUpButtonSize);
    button.AddComponent<Interface::Buttons::ScreenControlButton>().screensToHide.emplace_back(&screen);

    Engine::Node& label = scene.CreateNode("Label", &button);
    label.SetLayer(parent.Layer());
    auto& text =
        label.AddComponent<Engine::TextRenderer>(Core::Game::Localization().GetTranslation("rank_up"));
    text.fontSize = 0.6f;
    text.SetSortingLayerName(Interface::ScreenFrame::kSortingLayer);
    text.sortingOrder = 5;

    node.SetLocalScale({0.0f, 0.0f, 1.0f});
    node.SetActive(false);
    return screen;
}

}  // namespace

void InterfaceScene::Build(Engine::Scene& scene, Core::Modules::InterfaceModule& module,
                           Core::Modules::ReferenceModule* references) {
    Engine::Node& root = scene.CreateNode("Interface");
    root.SetLayer(Engine::LayerMask::NameToLayer(kLayer));

    Engine::Node& backdrop = MakeBackdrop(scene, root);
    module.backdrop = backdrop.GetComponent<Interface::Backdrop>();

    Interface::InterfaceScreen& testScreen = MakeTestScreen(scene, root);
    module.screens.emplace_back(&testScreen);
    module.optionsButton = &MakeOptionsButton(scene, root, testScreen);
    HudScene::Build(root, module, references);
    UpgradeScreensScene::Build(root, module);
    PortersScreensScene::Build(root, module);
    module.screens.emplace_back(&MakeRankUpScreen(scene, root));
    module.screens.emplace_back(&Interface::Screens::OfflineEarningsScreen::Build(root));
}

}  // namespace Scenes
