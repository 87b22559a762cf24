/*
 * Assembles the HUD from small factories that each create nodes, attach a display component and
 * point it at the texts it has to fill. Build hangs the counters on a node anchored to the top
 * middle, gathers the farm's own row on a child that can be hidden by itself, and then publishes
 * the nodes to the interface module and the icons to the reference module. No amounts are written
 * here: the texts start empty, and pieces that depend on a booster or on the city view start
 * inactive.
 */
#include "game/scene/HudScene.h"

#include <string>

#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/hud/CityPassiveIncomeDisplay.h"
#include "game/interface/hud/DiamondsDisplay.h"
#include "game/interface/hud/PassiveIncomeDisplay.h"
#include "game/interface/hud/PortersBoosterActivator.h"
#include "game/interface/hud/PortersBoosterTimer.h"
#include "game/interface/hud/RankDisplay.h"
#include "game/interface/hud/SoftCurrencyDisplay.h"
#include "game/scene/BoostersScreensScene.h"

namespace Scenes {
namespace {

// Under the screens, so an open screen covers the counters it does not need.
constexpr const char* kLayer = "UI";
// Lowers the row's centre by 1.2 from its anchor; with counters 0.9 high, their upper edge lies
// 0.75 below it.
constexpr Engine::Vector3 kTopInset{0.0f, -1.2f, 0.0f};
constexpr Engine::Vector2 kCounterSize{3.1f, 0.9f};
constexpr float kIconSize = 0.75f;
constexpr float kAmountSize = 0.5f;
constexpr float kLabelSize = 0.38f;
// Measured from the counters' row. A counter reaches down to -0.45, and the rank bar, 0.36 high,
// spans -0.97 to -1.33 beneath it.
constexpr float kRankRowY = -1.15f;
constexpr float kRankBarWidth = 2.95f;
constexpr float kRankBarHeight = 0.36f;

Engine::Node& AddNode(Engine::Node& parent, const std::string& name, Engine::Vector2 at) {
    return Interface::Widgets::AddNode(parent, name, at);
}

// Sets the sorting layer again after the shared helper has made the sprite. Pieces made by calling
// the shared widgets directly miss this step, which is why the rank bar and the porters offer loop
// over their renderers afterwards.
Engine::SpriteRenderer& AddSprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size,
                                  int order) {
    auto& renderer = Interface::Widgets::AddSprite(node, sprite, size, order);
    renderer.SetSortingLayerName(kLayer);
    return renderer;
}

Engine::TextRenderer& AddText(Engine::Node& node, float size, Engine::Color color, int order) {
    auto& text = Interface::Widgets::AddText(node, "", size, color, Engine::TextAlignment::Center, order);
    text.SetSortingLayerName(kLayer);
    return text;
}

// A dark pill with the currency's icon on its left, the amount and, under it, the booster label.
struct Counter {
    Engine::Node* node;
    // Null when the counter was made with an empty icon name. Build passes these on as effect
    // targets, so the currencies need an icon.
    Engine::Node* icon;
    Engine::TextRenderer* amount;
    Engine::TextRenderer* label;
};

// Builds the part common to the counters and returns pointers to its pieces, so that each caller
// can attach its own display. Sorting orders stack the pill at 10, the icon at 11 and the texts at
// 12.
Counter MakeCounter(Engine::Node& parent, const std::string& name, float x, const std::string& icon) {
    Engine::Node& node = AddNode(parent, name, {x, 0.0f});
    AddSprite(node, "hud_counter", kCounterSize, 10);
    Engine::Node* iconNode = nullptr;
    if (!icon.empty()) {
        // The icon's centre lies 0.45 in from the left edge: -3.1 / 2 + 0.45 = -1.1, so at 0.75
        // wide it spans -1.475 to -0.725 inside the pill.
        iconNode = &AddNode(node, "Icon", {-kCounterSize.x * 0.5f + 0.45f, 0.0f});
        AddSprite(*iconNode, icon, {kIconSize, kIconSize}, 11);
    }
    // With an icon the texts shift right to make room for it; without one they sit in the middle.
    const float textX = icon.empty() ? 0.0f : 0.3f;
    auto& amount =
        AddText(AddNode(node, "Amount", {textX, 0.0f}), kAmountSize, Interface::Widgets::kLightText, 12);
    Engine::Node& labelNode = AddNode(node, "Multiplier", {textX, -0.7f});
    auto& label = AddText(labelNode, kLabelSize, Interface::Widgets::kLightText, 12);
    labelNode.SetActive(false);
    return {&node, iconNode, &amount, &label};
}

Counter MakeSoftCurrency(Engine::Node& parent, const char* name, float x, const char* icon,
                         const char* currency) {
    const Counter counter = MakeCounter(parent, name, x, icon);
    auto& display = counter.node->AddComponent<Interface::SoftCurrencyDisplay>();
    display.amount = counter.amount;
    display.multiplier = counter.label;
    // Coins and dollars use the same component, and this string is what tells the two displays
    // apart.
    display.currency = currency;
    return counter;
}

// The tap box covers the whole pill, not just the icon. The booster label from MakeCounter is not
// handed to this display and stays inactive as built.
Counter MakeDiamonds(Engine::Node& parent, float x) {
    const Counter counter = MakeCounter(parent, "DiamondsDisplay", x, "hud_diamond");
    counter.node->AddComponent<Engine::TapBox>().SetSize(kCounterSize);
    counter.node->AddComponent<Interface::DiamondsDisplay>().diamondsDisplay = counter.amount;
    return counter;
}

Engine::Node& MakeRank(Engine::Node& parent, Engine::Vector2 at) {
    Engine::Node& node = AddNode(parent, "RankDisplay", at);
    // The bar runs to the right of the badge.
    Engine::Node& bar = Interface::Widgets::AddProgressBar(
        node, "ProgressBar", {-kRankBarWidth * 0.5f + 0.3f, 0.0f}, {kRankBarWidth, kRankBarHeight}, 10);
    // Searches from the bar's parent rather than the bar, so the pieces beside it get the HUD
    // layer too. The badge and the rank text are added later and get theirs from the local
    // helpers.
    for (auto* sprite : bar.Parent()->FindAllInChildren<Engine::SpriteRenderer>(true)) {
        sprite->SetSortingLayerName(kLayer);
    }
    Engine::Node& badge = AddNode(node, "Badge", {-kRankBarWidth * 0.5f - 0.2f, 0.0f});
    AddSprite(badge, "hud_rank_badge", {0.8f, 0.8f}, 12);
    // x = 0.3 is the middle of the bar, which starts at -1.475 + 0.3 = -1.175 and, 2.95 wide, ends
    // at 1.775.
    auto& rank = AddText(AddNode(node, "Rank", {0.3f, 0.0f}), 0.32f, Interface::Widgets::kLightText, 13);
    auto& display = node.AddComponent<Interface::RankDisplay>();
    display.progressBar = &bar;
    display.rank = &rank;
    display.progressBarAnimator = &bar.AddComponent<Engine::Animator>();
    return node;
}

Engine::Node& MakeFarmIncome(Engine::Node& parent, float x) {
    const Counter counter = MakeCounter(parent, "FarmPassiveIncome", x, "hud_income");
    auto& display = counter.node->AddComponent<Interface::PassiveIncomeDisplay>();
    display.income = counter.amount;
    display.multiplier = counter.label;
    return *counter.node;
}

Engine::Node& MakeCityIncome(Engine::Node& parent, float x) {
    const Counter counter = MakeCounter(parent, "CityPassiveIncomeDisplay", x, "hud_dollar");
    auto& display = counter.node->AddComponent<Interface::CityPassiveIncomeDisplay>();
    display.income = counter.amount;
    display.multiplier = counter.label;
    counter.node->SetActive(false);
    return *counter.node;
}

void MakePortersTimer(Engine::Node& parent, Engine::Vector2 at) {
    Engine::Node& holder = AddNode(parent, "PortersBoosterTimer", at);
    // The visible part is a child of its own because the timer component sits on the holder:
    // hiding this node leaves the holder, and the timer with it, active.
    Engine::Node& shown = AddNode(holder, "Shown", {0.0f, 0.0f});
    AddSprite(shown, "hud_counter", {2.2f, 0.6f}, 10);
    auto& time = AddText(AddNode(shown, "Time", {0.0f, 0.0f}), 0.32f, Interface::Widgets::kLightText, 12);
    auto& timer = holder.AddComponent<Interface::PortersBoosterTimer>();
    timer.time = &time;
    timer.shown = &shown;
    shown.SetActive(false);
}

// The porters booster offer waits past the right edge, below the options button.
void MakePortersOffer(Engine::Node& root) {
    Engine::Node& holder = AddNode(root, "PortersBoosterActivator", {0.0f, 0.0f});
    auto& anchor = holder.AddComponent<Interface::InterfacePosition>();
    anchor.location = Interface::LocationType::RightTop;
    anchor.offset = {-1.75f, -3.4f, 0.0f};
    constexpr Engine::Vector2 kSize{3.2f, 1.1f};
    // Placed at the activator's own hidden position, so the starting place and the value the
    // activator knows come from one constant. The x is relative to the anchored holder, not to the
    // view.
    auto& button = Interface::Widgets::AddActionButton(holder, "PortersOffer",
                                                       {Interface::PortersBoosterActivator::kHiddenX, 0.0f},
                                                       kSize, "hud_porters_offer", "", 10);
    Engine::Node& track = AddNode(button.GetNode(), "Track", {0.0f, -kSize.y * 0.5f - 0.15f});
    AddSprite(track, "ui_bar_track", {1.75f, 0.16f}, 11);
    Engine::Node& bar = AddNode(track, "Bar", {0.0f, 0.0f});
    AddSprite(bar, "hud_porters_bar", {0.3f, 0.24f}, 12);
    // Needed for the pieces AddActionButton creates itself; the track and the bar already got the
    // layer from AddSprite.
    for (auto* sprite : button.GetNode().FindAllInChildren<Engine::SpriteRenderer>(true)) {
        sprite->SetSortingLayerName(kLayer);
    }
    for (auto* text : button.GetNode().FindAllInChildren<Engine::TextRenderer>(true)) {
        text->SetSortingLayerName(kLayer);
    }
    // Sits on the holder, which stays active, so switching the button off below does not switch
    // off the component that has to bring it in.
    auto& activator = holder.AddComponent<Interface::PortersBoosterActivator>();
    activator.enableButton = &button;
    activator.progressBar = &bar;
    button.GetNode().SetActive(false);
}

}  // namespace

void HudScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module,
                     Core::Modules::ReferenceModule* references) {
    Engine::Node& top = AddNode(root, "Top", {0.0f, 0.0f});
    auto& anchor = top.AddComponent<Interface::InterfacePosition>();
    anchor.location = Interface::LocationType::MiddleTop;
    anchor.offset = kTopInset;

    const Counter coins = MakeSoftCurrency(top, "CoinsDisplay", 0.0f, "hud_coin", "coins");
    const Counter diamonds = MakeDiamonds(top, 3.65f);
    Engine::Node& income = MakeFarmIncome(top, -3.5f);
    // Where it is placed it would overlap the coins, -2.55 to 0.55 against -1.55 to 1.55, and it
    // begins hidden. Beside the city income at -4.14 it leaves a gap of 0.04.
    const Counter dollars = MakeSoftCurrency(top, "DollarsDisplay", -1.0f, "hud_dollar", "dollars");
    dollars.node->SetActive(false);
    Engine::Node& cityIncome = MakeCityIncome(top, -4.14f);
    // The farm's own row, hidden in the city view; the currency counters stay, the dollars among them.
    Engine::Node& farmTop = AddNode(top, "FarmTop", {0.0f, 0.0f});
    MakeRank(farmTop, {-3.2f, kRankRowY});
    MakePortersTimer(farmTop, {3.65f, kRankRowY});
    // Hung on the root rather than on the top row, as its holder carries an anchor of its own to
    // the right corner.
    MakePortersOffer(root);
    BoostersScreensScene::BuildButton(root, module);

    // This is the farm row, not the anchored node called Top. Hiding module.top takes away the
    // rank and the porters timer and leaves the counters, which are handed over one by one below.
    module.top = &farmTop;
    module.coinsDisplay = coins.node;
    module.diamondsDisplay = diamonds.node;
    module.dollarsDisplay = dollars.node;
    module.farmPassiveIncome = &income;
    module.cityPassiveIncomeDisplay = &cityIncome;
    // The reference module is optional; without it the HUD is still complete, but no effect
    // targets are set.
    if (references != nullptr) {
        references->coinsEffectTarget = coins.icon;
        references->diamondsEffectTarget = diamonds.icon;
        references->dollarsEffectTarget = dollars.icon;
    }
}

}  // namespace Scenes
