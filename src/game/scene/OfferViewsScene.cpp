/*
 * Builds five offer views, each a hidden node holding a window, an exit button and a template for
 * an extra module. The reward templates are loaded once and passed to all of them. Windows and
 * modules are dressed by one shared helper that works from a size, so they differ in scale and not
 * in structure. The views are appended to the module's screens in the order they are built.
 */
#include "game/scene/OfferViewsScene.h"

#include <string>

#include "engine/scene/DrawGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/Widgets.h"
#include "game/offers/modules/RewardModule.h"
#include "game/offers/rewards/RewardComponent.h"
#include "game/offers/views/CoinsPlaneView.h"
#include "game/offers/views/DiamondsPlaneView.h"
#include "game/offers/views/PassiveIncomeView.h"
#include "game/offers/views/PassiveOfferView.h"
#include "game/offers/views/RankUpView.h"
#include "game/offers/windows/CoinsPlaneWindow.h"
#include "game/offers/windows/DiamondsPlaneWindow.h"
#include "game/offers/windows/PassiveIncomeWindow.h"
#include "game/offers/windows/PassiveOfferWindow.h"
#include "game/offers/windows/RankUpWindow.h"
#include "game/scene/RewardTemplates.h"

namespace Scenes {
namespace {

using namespace Interface::ConfigurableComponents;
using Interface::Widgets;
using OfferComponent = Rewards::RewardComponent;
using Templates = RewardTemplates::Templates;

constexpr Engine::Vector2 kWindowSize{12.0f, 9.0f};
constexpr Engine::Vector2 kModuleSize{11.0f, 5.2f};
constexpr Engine::Vector2 kProcessedSize{5.0f, 1.3f};
constexpr Engine::Vector2 kExitSize{1.2f, 1.2f};
// Two buttons side by side with a gap between them.
constexpr float kButtonsPosition = 2.1f;
// Where the view rests without a module: the window in the middle of the view.
constexpr float kViewPosition = 0.0f;

// The panel, texts, buttons row and processed look every offer component has; the background follows
// the variant's colour key.
void Dress(OfferComponent& component, const Templates& rewards, Engine::Vector2 size, float titleSize) {
    Engine::Node& node = component.GetNode();
    // Blue is only the starting look. The table filled below maps a colour key to its sprite name,
    // so "orange" leads to "offer_bg_orange"; a new colour needs both a sprite of that name and an
    // entry in the list.
    component.background = &Widgets::AddSprite(node, "offer_bg_blue", size, 0);
    for (const char* colour : {"blue", "purple", "orange", "green", "purple_farmer"}) {
        component.backgrounds[colour] = std::string("offer_bg_") + colour;
    }
    // Texts hang from the top edge and buttons stand on the bottom one. In the window, 9.0 high,
    // the title is at 3.5, the description at 2.5 and the buttons at -3.3; in the module, 5.2
    // high, they are at 1.6, 0.6 and -1.4.
    component.title = &Widgets::AddText(Widgets::AddNode(node, "Title", {0.0f, size.y * 0.5f - 1.0f}), "",
                                        titleSize, Widgets::kDarkText, Engine::TextAlignment::Center, 2);
    component.description =
        &Widgets::AddText(Widgets::AddNode(node, "Description", {0.0f, size.y * 0.5f - 2.0f}), "", 0.5f,
                          Widgets::kDarkText, Engine::TextAlignment::Center, 2);
    component.rewardContainer = &Widgets::AddNode(node, "RewardContainer", {0.0f, 0.0f});
    component.rewards = rewards;
    const float buttonsY = -size.y * 0.5f + 1.2f;
    component.buttonsParent = &Widgets::AddNode(node, "Buttons", {0.0f, buttonsY});
    // With the offer buttons 3.6 wide, centres 2.1 to either side of the middle leave 4.2 - 3.6 =
    // 0.6 between them.
    component.buttonsPosition = kButtonsPosition;
    Engine::Node& processed = Widgets::AddNode(node, "ProcessedBar", {0.0f, buttonsY});
    Widgets::AddSprite(processed, "offer_processed", kProcessedSize, 3);
    // The bar takes the same place as the buttons row, so it starts hidden and would cover the
    // buttons if both were shown.
    processed.SetActive(false);
    component.processedBar = &processed;
}

Engine::Scene::NodeTemplate ModuleTemplate(const Templates& rewards) {
    // The rewards are captured by value because the function outlives the local set that Build
    // loads.
    return [rewards](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = parent != nullptr ? Widgets::AddNode(*parent, "Module", {0.0f, 0.0f})
                                               : scene.CreateNode("Module");
        auto& module = node.AddComponent<Modules::RewardModule>();
        Dress(module, rewards, kModuleSize, 0.6f);
        return node;
    };
}

// View and Window have to be a matching pair, since the window's address is stored in the view's
// window field.
template <class View, class Window>
View& BuildView(Engine::Node& root, const std::string& name, const Templates& rewards) {
    Engine::Node& node = Widgets::AddNode(root, name, {0.0f, kViewPosition});
    node.AddComponent<Engine::DrawGroup>().SetSortingLayerName(Widgets::kSortingLayer);
    auto& view = node.AddComponent<View>();
    // Repeats the height the node was just placed at, so the view's idea of its resting place
    // agrees with where it is.
    view.position = kViewPosition;
    Engine::Node& windowNode = Widgets::AddNode(node, "Window", {0.0f, 0.0f});
    // Keeps presses on the window from reaching the backdrop behind it.
    windowNode.AddComponent<Engine::TapBox>().SetSize(kWindowSize);
    auto& window = windowNode.AddComponent<Window>();
    Dress(window, rewards, kWindowSize, 0.8f);
    view.window = &window;
    view.moduleTemplate = ModuleTemplate(rewards);
    // The exit button belongs to the view's node, not to the window. Centred at 5.5 and 4.0 with a
    // size of 1.2, it sticks out 0.1 past the window's right edge and its top edge.
    view.exitButton = &Widgets::AddActionButton(node, "ExitButton",
                                                {kWindowSize.x * 0.5f - 0.5f, kWindowSize.y * 0.5f - 0.5f},
                                                kExitSize, "offer_exit_button", "", 6);
    // The view starts both flattened to nothing and inactive. Activating it isn't enough to show
    // it; the x and y scale must be raised as well.
    node.SetLocalScale({0.0f, 0.0f, 1.0f});
    node.SetActive(false);
    return view;
}

}  // namespace

void OfferViewsScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module,
                            const std::filesystem::path& contentFolder, std::vector<std::string>& errors) {
    // Problems met while loading go into errors, and the code carries on regardless: all five
    // views are built whatever Load reports, so the caller has to look at the list.
    const Templates rewards = RewardTemplates::Load(contentFolder, errors);
    module.screens.emplace_back(
        &BuildView<Views::RankUpView, Windows::RankUpWindow>(root, "RankUpView", rewards));
    module.screens.emplace_back(&BuildView<Views::PassiveIncomeView, Windows::PassiveIncomeWindow>(
        root, "PassiveIncomeView", rewards));
    module.screens.emplace_back(
        &BuildView<Views::PassiveOfferView, Windows::PassiveOfferWindow>(root, "PassiveOfferView", rewards));
    module.screens.emplace_back(
        &BuildView<Views::CoinsPlaneView, Windows::CoinsPlaneWindow>(root, "CoinsPlaneView", rewards));
    module.screens.emplace_back(&BuildView<Views::DiamondsPlaneView, Windows::DiamondsPlaneWindow>(
        root, "DiamondsPlaneView", rewards));
}

}  // namespace Scenes
