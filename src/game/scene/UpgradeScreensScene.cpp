/*
 * Assembles two upgrade screens from shared pieces and fills the pointers their screen classes
 * work through. For each one, Build opens a framed screen, adds its statistics rows, lets
 * BuildCommon add the reward, amount switch and purchase controls, closes the screen and lists it
 * with the module. The rows are placed by the frame, while the common controls sit at fixed
 * heights on the panel, so a change to the rows must leave those heights free.
 */
#include "game/scene/UpgradeScreensScene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/economy/UpgradeMethod.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/LocalizedText.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/screens/FarmUpgradeScreen.h"
#include "game/interface/screens/FieldUpgradeScreen.h"
#include "game/interface/screens/StatisticsView.h"
#include "game/interface/screens/UpgradeMethodSwitch.h"
#include "game/scene/ScreenParts.h"

namespace Scenes {
namespace {

using Core::Economy::UpgradeMethod;
using Interface::Widgets;
using Interface::Screens::StatisticsView;

constexpr Engine::Vector2 kPanelSize{12.0f, 15.6f};
constexpr float kRewardY = -2.7f;
constexpr float kSwitchY = -4.4f;
constexpr float kBuyY = -6.3f;
constexpr float kBarWidth = 6.4f;

// The row must already have a child named "Label". The translation key goes on that child, so the
// row itself is created with empty texts.
Engine::Node& LabelOf(Engine::Node& row, const std::string& key) {
    Engine::Node& label = *row.Find("Label");
    label.AddComponent<Interface::LocalizedText>().key = key;
    return label;
}

// Returns the view for the row's figures, which the screen keeps in order to fill them in later.
// Rows appear in the order of these calls.
StatisticsView* Row(Interface::ScreenFrame& frame, const std::string& key) {
    Engine::Node& row = frame.AddRow("", "", true);
    LabelOf(row, key);
    return &StatisticsView::OnRow(row);
}

}  // namespace

// The screen must have its currency set before this call, because the buy button is created with
// it. The frame must come from a build with the action close, whose button becomes the screen's
// exit button.
void UpgradeScreensScene::BuildCommon(Interface::Screens::UpgradeRewardScreenBase& screen,
                                      Interface::ScreenFrame& frame) {
    Engine::Node& panel = frame.Panel();
    screen.exitButton = frame.CloseAction();
    // The title has no translation key on either screen, so its text is left to the screen through
    // this pointer.
    screen.header = &frame.Title();

    Engine::Node& reward = Widgets::AddNode(panel, "RewardGroup", {0.0f, kRewardY});
    screen.nextRewardMessage = &Widgets::AddText(Widgets::AddNode(reward, "NextGift", {0.0f, 0.5f}), "", 0.5f,
                                                 Widgets::kDarkText, Engine::TextAlignment::Center, 3);
    screen.nextRewardProgress =
        &Widgets::AddProgressBar(reward, "Bar", {-4.6f, -0.35f}, {kBarWidth, 0.45f}, 3);
    auto& amount = Widgets::AddText(Widgets::AddNode(reward, "Diamonds", {2.1f, -0.35f}), "", 0.5f,
                                    Widgets::kDarkText, Engine::TextAlignment::Left, 3);
    // Names the sprite set for the amount's inline pictures, so the reward can show its icon
    // within the text.
    amount.spriteSet = "diamonds";
    screen.nextRewardAmount = &amount;

    Engine::Node& switchNode = Widgets::AddNode(panel, "UpgradeMethodSwitch", {0.0f, kSwitchY});
    auto& methods = switchNode.AddComponent<Interface::Screens::UpgradeMethodSwitch>();
    Engine::Node& indicator = Widgets::AddNode(switchNode, "Indicator", {-3.4f, 0.0f});
    Widgets::AddSprite(indicator, "ui_switch_indicator", {3.3f, 1.3f}, 3);
    // The indicator starts at -3.4, the same place as the first button. At 3.3 by 1.3 it is larger
    // than the 3.0 by 1.0 buttons, and its order of 3 against their 4 keeps it behind them as a
    // rim.
    methods.activeSelectionIndicator = &indicator;
    // The label serves as both the button's text and the end of its node name, giving "Switchx1",
    // "Switchx10" and "SwitchMAX".
    const std::vector<std::pair<UpgradeMethod, std::string>> choices{
        {UpgradeMethod::One, "x1"}, {UpgradeMethod::Ten, "x10"}, {UpgradeMethod::Max, "MAX"}};
    // The buttons land at -3.4, 0 and 3.4, and with a width of 3.0 that leaves gaps of 0.4.
    // Another choice would land at 6.8, past the panel's half width of 6, so it needs new spacing.
    float x = -3.4f;
    for (const auto& [method, label] : choices) {
        methods.buttons[method] = &Widgets::AddActionButton(switchNode, "Switch" + label, {x, 0.0f},
                                                            {3.0f, 1.0f}, "ui_switch_button", label, 4);
        x += 3.4f;
    }
    screen.upgradeMethodSwitch = &methods;

    Engine::Node& multiplierGroup = Widgets::AddNode(panel, "MultiplierGroup", {-3.6f, kBuyY});
    screen.upgradeMultiplier =
        &Widgets::AddText(Widgets::AddNode(multiplierGroup, "Multiplier", {0.0f, 0.0f}), "", 0.9f,
                          Widgets::kDarkText, Engine::TextAlignment::Center, 3);
    auto& buy =
        Widgets::AddPurchaseButton(panel, "UpgradeButton", {1.6f, kBuyY}, {6.2f, 1.7f}, screen.currency, 4);
    screen.upgradeButton = &buy;
    // The price is the button's own text, not a separate node, so both pointers lead to the same
    // control.
    screen.upgradePrice = buy.upgradePriceText;
}

void UpgradeScreensScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    // The bindings are references to the component, frame and panel, so the address listed below
    // is that of the component on its node and stays valid after this function returns.
    auto [field, fieldFrame, fieldPanel] = ScreenParts::Open<Interface::Screens::FieldUpgradeScreen>(
        root, "FieldUpgradeScreen", kPanelSize, {}, true);
    field.vegetablePrice = Row(fieldFrame, "upgrade_vegetable_price");
    field.seeds = Row(fieldFrame, "upgrade_seeds");
    field.yields = Row(fieldFrame, "upgrade_yields");
    field.speedOfWork = Row(fieldFrame, "upgrade_work_speed");
    BuildCommon(field, fieldFrame);
    // Closing comes after the last part is added and before the module learns of the screen, so
    // the module receives it complete and in its waiting state.
    ScreenParts::Close(field.GetNode());
    module.screens.emplace_back(&field);

    auto [farm, farmFrame, farmPanel] = ScreenParts::Open<Interface::Screens::FarmUpgradeScreen>(
        root, "FarmUpgradeScreen", kPanelSize, {}, true);
    farm.transport = Row(farmFrame, "upgrade_transport");
    farm.speed = Row(farmFrame, "upgrade_speed");
    farm.loadingSpeed = Row(farmFrame, "upgrade_loading_speed");
    farm.cartonCapacity = Row(farmFrame, "upgrade_carton_capacity");
    // Last, so that the row hidden while the tractor has no capacity leaves no gap.
    farm.capacity = Row(farmFrame, "upgrade_capacity");
    // Only the row's node is switched off; the pointer in the screen stays set, so the row can be
    // shown again through it.
    farm.capacity->GetNode().SetActive(false);
    BuildCommon(farm, farmFrame);
    ScreenParts::Close(farm.GetNode());
    module.screens.emplace_back(&farm);
}

}  // namespace Scenes
