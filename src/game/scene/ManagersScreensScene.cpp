/*
 * Builds three manager screens as node trees, wires their parts into the screen components and
 * appends them to the module's list. One helper lays out a manager's row for the scrolling list,
 * the assigned manager and the sale screen, so a change to its proportions shows in all three. The
 * list's rows aren't made here: the screen is given a template function that makes one row per
 * call. The list is drawn scaled down, so its rows and clip are measured in list units while the
 * window's edges are in panel units, and the window code converts between the two.
 */
#include "game/scene/ManagersScreensScene.h"

#include <string>

#include "engine/scene/DrawGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/ManagerListTypeSelector.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/cards/FarmerCardDisplay.h"
#include "game/interface/cards/ManagerView.h"
#include "game/interface/cards/SelectableManagerView.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/screens/CurrentManagerScreen.h"
#include "game/interface/screens/ManagersScreen.h"
#include "game/interface/screens/SellManagerScreen.h"
#include "game/interface/scroll/ScrollListWindow.h"
#include "game/interface/scroll/VerticalElementScroll.h"
#include "game/scene/FarmerCardFaces.h"
#include "game/scene/ScreenButtons.h"
#include "game/scene/ScreenParts.h"

namespace Scenes {
namespace {

using Interface::Widgets;

constexpr Engine::Vector2 kListPanelSize{13.6f, 14.4f};
// Rows are laid out 3.75 apart in the list's own units; the list is drawn at this scale.
constexpr float kListScale = 0.62f;
constexpr Engine::Vector2 kRowSize{18.6f, 3.45f};
constexpr int kTabs = 3;
constexpr float kTabsY = 4.55f;
constexpr Engine::Vector2 kTabSize{3.6f, 1.2f};
constexpr float kAssignedY = 2.45f;
constexpr float kWindowTop = 0.95f;
constexpr float kWindowBottom = -4.75f;
constexpr float kButtonsY = -6.0f;
constexpr Engine::Vector2 kButtonSize{4.4f, 1.3f};
constexpr Engine::Vector2 kSalePanelSize{11.0f, 9.0f};
constexpr Engine::Vector2 kCurrentPanelSize{11.0f, 11.0f};
constexpr Engine::Vector2 kCardSize{2.8f, 4.0f};

// Builds a video button and hands its label back through caption, because the callers treat it
// differently: the sale screen keeps the renderer, while the current-manager screen gives it a
// fixed key. The label is empty until then.
Interface::Buttons::RewardedButton& VideoButton(Engine::Node& parent, const std::string& name,
                                                Engine::Vector2 position, Engine::Vector2 size,
                                                Engine::TextRenderer*& caption) {
    Engine::Node& node = Widgets::AddNode(parent, name, position);
    Widgets::AddSprite(node, "ui_video_button", size, 4);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    // The icon keeps a fixed distance from the left edge. On a button 4.4 wide it is centred at
    // -2.2 + 0.7 = -1.5 and covers -1.9 to -1.1; the label is shifted right by 0.45 to make room
    // for it.
    Widgets::AddSprite(Widgets::AddNode(node, "Icon", {-size.x * 0.5f + 0.7f, 0.0f}), "ui_video_icon",
                       {0.8f, 0.8f}, 5);
    caption = &Widgets::AddText(Widgets::AddNode(node, "Label", {0.45f, 0.0f}), "", size.y * 0.32f,
                                Widgets::kLightText, Engine::TextAlignment::Center, 5);
    return node.AddComponent<Interface::Buttons::RewardedButton>();
}

// The card row of one manager, at the given scale of its sizes: face, name, description, the booster
// button with its icon and video mark, the duration and the two bars.
void DressManagerView(Interface::ManagerView& view, Engine::Node& node, float width, float height) {
    // Nearly all sizes and offsets are fractions of the height, measured from the left or right
    // edge. A wider row therefore only stretches the space in the middle, while a taller one
    // enlarges the portrait, texts and button together.
    const float h = height;
    Widgets::AddSprite(node, "screen_frame_row", {width, h}, 2);
    view.background =
        &Widgets::AddSprite(Widgets::AddNode(node, "Background", {-width * 0.5f + h * 0.55f, 0.0f}),
                            "manager_background_common", {h * 0.86f, h * 0.86f}, 3);
    view.icon = &Widgets::AddSprite(Widgets::AddNode(node, "Icon", {-width * 0.5f + h * 0.55f, 0.0f}),
                                    "manager_badge_empty", {h * 0.74f, h * 0.74f}, 4);
    // The texts start to the right of the portrait. With a width of 12.6 and a height of 2.4, the
    // portrait's centre is -6.3 + 1.32 = -4.98, its plate ends at -3.95 and the texts begin at
    // -6.3 + 2.76 = -3.54.
    const float textX = -width * 0.5f + h * 1.15f;
    view.managerName = &Widgets::AddText(Widgets::AddNode(node, "Name", {textX, h * 0.25f}), "", h * 0.22f,
                                         Widgets::kDarkText, Engine::TextAlignment::Left, 4);
    view.effectDescription = &Widgets::AddText(Widgets::AddNode(node, "Description", {textX, -h * 0.02f}), "",
                                               h * 0.15f, Widgets::kDarkText, Engine::TextAlignment::Left, 4);
    view.duration = &Widgets::AddText(Widgets::AddNode(node, "Duration", {textX, -h * 0.27f}), "", h * 0.16f,
                                      Widgets::kDarkText, Engine::TextAlignment::Left, 4);
    // The description tints follow the booster's state; a dark face keeps them readable.
    view.effectDescription->color = Engine::Color::White();
    // Added after the description but drawn beneath it, since its order 3 is below the text's 4.
    // The band starts slightly left of the text and is higher than its letters.
    Widgets::AddSprite(Widgets::AddNode(node, "DescriptionBand", {textX + h * 0.8f, -h * 0.02f}),
                       "screen_frame_stat_row", {h * 1.75f, h * 0.24f}, 3);

    Engine::Node& progress = Widgets::AddNode(node, "Progress", {textX, -h * 0.42f});
    Widgets::AddSprite(Widgets::AddNode(progress, "Track", {h * 1.0f, 0.0f}), "ui_bar_track",
                       {h * 2.0f, h * 0.08f}, 3);
    // This node lies on the bar's left end, and the fill is moved right by half its own length, h
    // of 2h. Scaling the node in x therefore shrinks the fill towards the left end: with h = 2.4
    // the full bar covers 0 to 4.8, and at half scale 0 to 2.4.
    Engine::Node& boost = Widgets::AddNode(progress, "Booster", {0.0f, 0.0f});
    Widgets::AddSprite(Widgets::AddNode(boost, "Fill", {h * 1.0f, 0.0f}), "ui_bar_fill",
                       {h * 2.0f, h * 0.08f}, 4);
    // Same place, size and draw order as the booster's fill, with the same left-end pivot. The two
    // cover each other, so they only read clearly when shown one at a time.
    Engine::Node& cool = Widgets::AddNode(progress, "Cooldown", {0.0f, 0.0f});
    Widgets::AddSprite(Widgets::AddNode(cool, "Fill", {h * 1.0f, 0.0f}), "ui_bar_cooldown",
                       {h * 2.0f, h * 0.08f}, 4);
    view.progressContainer = &progress;
    view.boosterProgress = &boost;
    view.cooldownProgress = &cool;

    const Engine::Vector2 buttonSize{h * 1.1f, h * 0.62f};
    Engine::Node& booster = Widgets::AddNode(node, "BoosterButton", {width * 0.5f - h * 2.05f, 0.0f});
    view.boosterButtonBackground =
        &Widgets::AddSprite(booster, "booster_window_button_disabled", buttonSize, 4);
    booster.AddComponent<Engine::TapBox>().SetSize(buttonSize);
    // The plain and the rewarded button are two components on one node and share its tap box and
    // sprite. Which of them should answer a tap isn't settled here; the view holds both.
    view.enableBooster = &booster.AddComponent<Interface::Buttons::ActionButton>();
    view.rewardedEnableBooster = &booster.AddComponent<Interface::Buttons::RewardedButton>();
    view.boosterButtonIcon =
        &Widgets::AddSprite(Widgets::AddNode(booster, "Icon", {-buttonSize.x * 0.22f, 0.0f}),
                            "manager_booster_speed", {h * 0.4f, h * 0.4f}, 5);
    Engine::Node& mark = Widgets::AddNode(booster, "VideoMark", {buttonSize.x * 0.26f, 0.0f});
    Widgets::AddSprite(mark, "ui_video_icon", {h * 0.34f, h * 0.34f}, 5);
    // The view gets the mark's node, not its sprite renderer, so the mark can be switched on and
    // off as a whole.
    view.adIcon = &mark;
}

// Returns a function that builds one complete list row under the parent it is given. It captures
// nothing, so it can be kept and called long after this builder has returned.
Engine::Scene::NodeTemplate RowTemplate() {
    return [](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("ManagerRow", parent);
        // The row is created through the scene directly, so it takes over its parent's layer by
        // hand. Without a parent there is no layer to copy and the node keeps its own.
        if (parent != nullptr) {
            node.SetLayer(parent->Layer());
        }
        auto& row = node.AddComponent<Interface::SelectableManagerView>();
        DressManagerView(row, node, kRowSize.x, kRowSize.y);
        const float h = kRowSize.y;
        // Assign and sell stand one above the other at the right end. In fractions of h, assign
        // covers 0.01 to 0.43 and sell -0.46 to -0.04, which leaves 0.05h between them, about
        // 0.17, and keeps both inside the row's half height.
        const Engine::Vector2 size{h * 0.95f, h * 0.42f};
        auto& assign = Widgets::AddActionButton(
            node, "AssignButton", {kRowSize.x * 0.5f - h * 0.65f, h * 0.22f}, size, "ui_claim_button", "", 5);
        ScreenParts::Localized(ScreenButtons::LabelOf(assign), "manager_assign");
        auto& sell = Widgets::AddActionButton(node, "SellButton", {kRowSize.x * 0.5f - h * 0.65f, -h * 0.25f},
                                              size, "ui_buy_button_short", "", 5);
        ScreenParts::Localized(ScreenButtons::LabelOf(sell), "manager_sell");
        row.assignButton = &assign;
        row.sellButton = &sell;
        return node;
    };
}

Interface::ManagersScreen& BuildManagersScreen(Engine::Node& root) {
    auto [screen, frame, panel] =
        ScreenParts::Open<Interface::ManagersScreen>(root, "ManagersScreen", kListPanelSize);
    // No title key is passed to Open above, so the title's text is left to the screen, which gets
    // the renderer as its header.
    screen.header = &frame.Title();
    frame.Title().fontSize = 0.6f;

    for (int i = 0; i < kTabs; ++i) {
        // The 1.0 is the middle index of three tabs, which puts them at -3.9, 0 and 3.9. It
        // doesn't follow kTabs, so a different number of tabs needs a different value here.
        const float x = (static_cast<float>(i) - 1.0f) * (kTabSize.x + 0.3f);
        Engine::Node& tab = Widgets::AddNode(panel, "Tab" + std::to_string(i), {x, kTabsY});
        tab.AddComponent<Engine::TapBox>().SetSize(kTabSize);
        auto& selector = tab.AddComponent<Interface::Buttons::ManagerListTypeSelector>();
        selector.activeSprite = "manager_tab_active";
        selector.inactiveSprite = "manager_tab_inactive";
        // Every tab starts with the inactive look and the same icon; no tab is chosen while
        // building.
        selector.stateRenderer = &Widgets::AddSprite(tab, "manager_tab_inactive", kTabSize, 5);
        selector.iconRenderer = &Widgets::AddSprite(Widgets::AddNode(tab, "Icon", {0.0f, 0.0f}),
                                                    "manager_booster_speed", {0.85f, 0.85f}, 15);
        screen.typeSelectors.emplace_back(&selector);
    }

    Engine::Node& assigned = Widgets::AddNode(panel, "AssignedManager", {0.0f, kAssignedY});
    auto& assignedView = assigned.AddComponent<Interface::ManagerView>();
    DressManagerView(assignedView, assigned, kListPanelSize.x - 1.0f, 2.4f);
    screen.assignedManagerView = &assignedView;

    // The first row rests on the window's node at the top; the rows run down from it.
    const float windowHeight = (kWindowTop - kWindowBottom) / kListScale;
    // The node sits half a row below the window's top edge: 0.95 - 1.725 x 0.62 = -0.12. A row at
    // the list's origin then has its upper edge exactly at kWindowTop.
    Engine::Node& window =
        Widgets::AddNode(panel, "ListWindow", {0.0f, kWindowTop - kRowSize.y * 0.5f * kListScale});
    window.SetLocalScale({kListScale, kListScale, 1.0f});
    auto& clip = window.AddComponent<Interface::ScrollListWindow>();
    // The clip lives under the scaled node, so its numbers are in list units: the window's 5.7
    // becomes 5.7 / 0.62 = 9.19, half of that is 4.60 and the centre is 1.725 - 4.60 = -2.87. Its
    // top is then 1.725, the upper edge of the first row. Without the division the window would be
    // only about 3.5 high on the panel.
    clip.halfHeight = windowHeight * 0.5f;
    clip.itemHalfHeight = kRowSize.y * 0.5f;
    clip.centre = kRowSize.y * 0.5f - windowHeight * 0.5f;
    // In front of the panel, so a press on a row grabs the list.
    Engine::Node& content = Widgets::AddNode(window, "List", {0.0f, 0.0f});
    content.SetLocalPosition({0.0f, 0.0f, -0.01f});
    // This size is in list units too, because the content node inherits the window's scale.
    content.AddComponent<Engine::TapBox>().SetSize(
        {kRowSize.x, 2.0f * Interface::ManagersScreen::kRowSpacing});
    auto& list = content.AddComponent<Interface::VerticalElementScroll>();
    list.scrollAreaLimitTopY = 0.0f;
    clip.content = &content;
    screen.listContainer = &list;
    // Only the function is stored; the list holds no rows when this builder ends.
    screen.managerTemplate = RowTemplate();

    // The notice sits at the middle of the list window, (0.95 - 4.75) / 2 = -1.9, so it should
    // move along with the window's edges.
    Engine::Node& notice = Widgets::AddNode(panel, "NoManagers", {0.0f, -1.9f});
    ScreenParts::Localized(
        Widgets::AddText(notice, "", 0.5f, Widgets::kDarkText, Engine::TextAlignment::Center, 3),
        "managers_none_notice");
    screen.noManagersInfo = &notice;

    auto& hire = Widgets::AddPurchaseButton(panel, "HireButton", {-2.6f, kButtonsY}, kButtonSize, "coins", 4);
    hire.purchaseOnly = true;
    hire.customKey = true;
    hire.i2Key = "manager_hire";
    screen.hireButton = &hire;
    auto& unassign = Widgets::AddActionButton(panel, "UnassignButton", {3.0f, kButtonsY}, kButtonSize,
                                              "ui_buy_button_short", "", 4);
    ScreenParts::Localized(ScreenButtons::LabelOf(unassign), "manager_unassign");
    screen.unassignButton = &unassign;
    ScreenParts::Close(screen.GetNode());
    return screen;
}

Interface::SellManagerScreen& BuildSellScreen(Engine::Node& root) {
    auto [screen, frame, panel] = ScreenParts::Open<Interface::SellManagerScreen>(
        root, "SellManagerScreen", kSalePanelSize, "manager_sell_title");
    Engine::Node& row = Widgets::AddNode(panel, "Manager", {0.0f, 1.4f});
    auto& view = row.AddComponent<Interface::ManagerView>();
    // Same row layout as the assigned manager's but only 10.0 wide. The height stays 2.4, so the
    // parts keep their size and just move closer together.
    DressManagerView(view, row, kSalePanelSize.x - 1.0f, 2.4f);
    screen.managerView = &view;
    screen.sellPrice = &Widgets::AddText(Widgets::AddNode(panel, "Price", {0.0f, -0.6f}), "", 0.7f,
                                         Widgets::kDarkText, Engine::TextAlignment::Center, 3);
    screen.sellPrice->spriteSet = "coins";
    auto& sell =
        Widgets::AddActionButton(panel, "SellButton", {-2.5f, -2.8f}, kButtonSize, "ui_buy_button", "", 4);
    ScreenParts::Localized(ScreenButtons::LabelOf(sell), "manager_sell");
    screen.sellButton = &sell;
    Engine::TextRenderer* caption = nullptr;
    screen.rewardedSellButton =
        &VideoButton(panel, "RewardedSellButton", {2.5f, -2.8f}, kButtonSize, caption);
    // The caption gets no key here, unlike the sell button's label, so its text has to be set
    // through this field.
    screen.rewardedButtonCaption = caption;
    ScreenParts::Close(screen.GetNode());
    return screen;
}

Interface::CurrentManagerScreen& BuildCurrentManagerScreen(Engine::Node& root) {
    auto [screen, frame, panel] = ScreenParts::Open<Interface::CurrentManagerScreen>(
        root, "CurrentManagerScreen", kCurrentPanelSize, "current_manager_title");

    Engine::Node& node = Widgets::AddNode(panel, "Card", {0.0f, 1.0f});
    // The scale covers the whole card, faces included: 2.8 by 4.0 becomes 3.22 by 4.6, spanning
    // -1.3 to 3.3 on the panel. kCardSize itself stays unscaled.
    node.SetLocalScale({1.15f, 1.15f, 1.0f});
    auto& card = node.AddComponent<Interface::FarmerCardDisplay>();
    FarmerCardFaces::Build(card, node, kCardSize);
    // This has to follow FarmerCardFaces::Build, because cardFront is dereferenced here. The card
    // begins with its front hidden.
    card.cardFront->SetActive(false);
    screen.card = &card;

    Engine::TextRenderer* price = nullptr;
    screen.diamondsButton = &ScreenButtons::DiamondButton(
        panel, "DiamondsButton", {-2.5f, -3.8f}, kButtonSize, "current_manager_change", false, price);
    screen.diamondsCost = price;
    Engine::TextRenderer* caption = nullptr;
    screen.rewardedButton = &VideoButton(panel, "RewardedButton", {2.5f, -3.8f}, kButtonSize, caption);
    // VideoButton must have run by now, since caption is null before that call and is dereferenced
    // here.
    ScreenParts::Localized(*caption, "current_manager_change");
    ScreenParts::Close(screen.GetNode());
    return screen;
}

}  // namespace

void ManagersScreensScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    module.screens.emplace_back(&BuildManagersScreen(root));
    module.screens.emplace_back(&BuildSellScreen(root));
    module.screens.emplace_back(&BuildCurrentManagerScreen(root));
}

}  // namespace Scenes
