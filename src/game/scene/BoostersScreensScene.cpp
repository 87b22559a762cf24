/*
 * Builds the node trees of two screens and a HUD button in code and stores pointers to their parts
 * in the components that drive them. The ad-boost screen is made first, because the shortcut in
 * the boosters grid keeps a pointer to it. Cells and running-booster views are not made here: the
 * screen receives functions that make one each, to be called with a parent. Sizes and positions
 * are local to the parent node, so parts under the scaled row and grid windows are measured in
 * unscaled units.
 */
#include "game/scene/BoostersScreensScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/hud/BoostersButton.h"
#include "game/interface/screens/boosters/AdBoostScreen.h"
#include "game/interface/screens/boosters/BoosterStateView.h"
#include "game/interface/screens/boosters/BoosterView.h"
#include "game/interface/screens/boosters/BoostersScreen.h"
#include "game/interface/screens/boosters/InventoryBoosterView.h"
#include "game/interface/scroll/HorizontalElementScroll.h"
#include "game/interface/scroll/ScrollListWindow.h"
#include "game/interface/scroll/VerticalElementScroll.h"
#include "game/scene/ScreenButtons.h"
#include "game/scene/ScreenParts.h"

namespace Scenes {
namespace {

using Interface::BoostersScreen;
using Interface::Widgets;

// These are in panel units, with the origin at the panel's centre: x runs from -6.5 to 6.5 and y
// from -10 to 10.
constexpr Engine::Vector2 kPanelSize{13.0f, 20.0f};
constexpr float kHeaderY = 6.6f;
constexpr Engine::Vector2 kHeaderSize{12.0f, 2.4f};
constexpr float kRowY = 3.9f;
constexpr float kRowScale = 0.8f;
constexpr Engine::Vector2 kStateSize{3.5f, 2.2f};
// The upper edge of the first grid row, not its centre; BuildGrid takes off half a scaled row to
// find where the cells start.
constexpr float kGridTop = 2.6f;
constexpr float kGridScale = 0.75f;
// A cell in grid units, a little smaller than its column and row.
constexpr Engine::Vector2 kCellSize{4.2f, 6.1f};
constexpr float kShopButtonY = -8.4f;
constexpr Engine::Vector2 kShopButtonSize{5.0f, 1.4f};

constexpr Engine::Vector2 kAdPanelSize{12.0f, 12.0f};
constexpr float kBarHeight = 0.6f;
constexpr Engine::Vector2 kVideoButtonSize{5.4f, 1.7f};

constexpr Engine::Vector2 kHudButtonSize{1.5f, 1.5f};

// Makes a named child holding a centred text that starts empty. The caller either keeps the
// reference for a component to fill or passes it on to be localized.
Engine::TextRenderer& Text(Engine::Node& parent, const std::string& name, Engine::Vector2 position,
                           float size, Engine::Color color, int order) {
    return Widgets::AddText(Widgets::AddNode(parent, name, position), "", size, color,
                            Engine::TextAlignment::Center, order);
}

// A cell's face, icon and multiplier; owned cells add the minutes and the count.
Engine::Node& CellBase(Engine::Scene& scene, Engine::Node* parent, const char* name, const char* face) {
    Engine::Node& node = scene.CreateNode(name, parent);
    // The new cell copies its parent's layer by hand. With no parent there is nothing to copy and
    // it keeps the layer it was created with.
    if (parent != nullptr) {
        node.SetLayer(parent->Layer());
    }
    Widgets::AddSprite(node, face, kCellSize, 4);
    // The tap area equals the face, so the narrow gaps between neighbouring cells belong to
    // neither cell.
    node.AddComponent<Engine::TapBox>().SetSize(kCellSize);
    return node;
}

// Adds the view component T and wires the two fields that both kinds of cell share, so T must have
// an icon and a multiplier. The icon starts with the empty-booster sprite as a placeholder.
template <class T>
T& CellView(Engine::Node& node, float iconY) {
    auto& view = node.AddComponent<T>();
    view.icon = &Widgets::AddSprite(Widgets::AddNode(node, "Icon", {0.0f, iconY}), "global_booster_empty",
                                    {2.6f, 2.6f}, 5);
    view.multiplier = &Text(node, "Multiplier", {0.0f, 2.1f}, 0.9f, Widgets::kDarkText, 6);
    return view;
}

// Has the template's signature, a scene and a parent that may be null, because the screen stores
// its address and calls it for each offer cell.
Engine::Node& MakeOfferCell(Engine::Scene& scene, Engine::Node* parent) {
    Engine::Node& node = CellBase(scene, parent, "BoosterOffer", "booster_cell_offer");
    CellView<Interface::BoosterView>(node, 0.0f);
    ScreenParts::Localized(Text(node, "Hint", {0.0f, -2.1f}, 0.6f, Widgets::kDarkText, 6),
                           "booster_offer_hint");
    return node;
}

Engine::Node& MakeTapEffect(Engine::Scene& scene, Engine::Node* parent) {
    Engine::Node& node = scene.CreateNode("BoosterTapEffect", parent);
    if (parent != nullptr) {
        node.SetLayer(parent->Layer());
    }
    // In front of the cell it starts from.
    node.SetLocalPosition({0.0f, 0.0f, -0.02f});
    // Order 8 draws the effect over the whole cell, whose topmost part, the amount text, has order
    // 7.
    Widgets::AddSprite(node, "booster_tap_effect", {5.0f, 5.0f}, 8);
    return node;
}

// Draw orders stack from the face at 4 through the icon at 5 and the texts and badge at 6 to the
// amount at 7. A new part needs an order that fits between these.
Engine::Node& MakeOwnedCell(Engine::Scene& scene, Engine::Node* parent) {
    Engine::Node& node = CellBase(scene, parent, "InventoryBooster", "booster_cell_owned");
    // The icon sits 0.3 higher than in an offer cell: being 2.6 tall, it ends at -1.0 and so
    // clears the middle of the time text at -1.45.
    auto& view = CellView<Interface::InventoryBoosterView>(node, 0.3f);
    view.time = &Text(node, "Time", {0.0f, -1.45f}, 0.7f, Widgets::kDarkText, 6);
    // The badge fits inside the upper right corner: its edges reach 2.0 and 2.95, while the cell
    // ends at 2.1 and 3.05.
    Engine::Node& badge = Widgets::AddNode(node, "Amount", {1.45f, 2.4f});
    Widgets::AddSprite(badge, "booster_amount_badge", {1.1f, 1.1f}, 6);
    view.amount = &Text(badge, "Text", {0.0f, 0.0f}, 0.6f, Widgets::kLightText, 7);
    ScreenParts::Localized(Text(node, "Hint", {0.0f, -2.25f}, 0.5f, Widgets::kDarkText, 6),
                           "booster_use_hint");
    // The effect is handed over as a template, so the view makes one when it needs it and the cell
    // carries no hidden copy.
    view.tapEffect = &MakeTapEffect;
    return node;
}

// Makes one entry of the running-boosters row. Its root is the centre of the entry, which the clip
// in BuildRow relies on when it takes half of kStateSize.x as the item's reach.
Engine::Node& MakeStateView(Engine::Scene& scene, Engine::Node* parent) {
    Engine::Node& node = scene.CreateNode("BoosterState", parent);
    if (parent != nullptr) {
        node.SetLayer(parent->Layer());
    }
    Widgets::AddSprite(node, "booster_state_background", kStateSize, 4);
    auto& view = node.AddComponent<Interface::BoosterStateView>();
    view.icon = &Widgets::AddSprite(Widgets::AddNode(node, "Icon", {-0.95f, 0.15f}), "global_booster_empty",
                                    {1.3f, 1.3f}, 5);
    view.multiplier = &Text(node, "Multiplier", {0.7f, 0.35f}, 0.6f, Widgets::kDarkText, 5);
    view.time = &Text(node, "Time", {0.45f, -0.55f}, 0.45f, Widgets::kDarkText, 5);
    // Half a spacing to the right is midway to the next view, so the plus reads as joining the
    // two. It is a node of its own so that the view can switch it separately.
    Engine::Node& plus = Widgets::AddNode(node, "Plus", {BoostersScreen::kStateSpacing * 0.5f, 0.0f});
    Widgets::AddText(plus, "+", 0.8f, Widgets::kDarkText, Engine::TextAlignment::Center, 6);
    view.plusIcon = &plus;
    return node;
}

// Wires the strip that shows the running boost. It has one look for no boost and one for an active
// boost, and both are built here for the screen to switch between.
void BuildHeader(BoostersScreen& screen, Engine::Node& panel) {
    Engine::Node& header = Widgets::AddNode(panel, "BoostersState", {0.0f, kHeaderY});
    screen.boostersStateContainer = &Widgets::AddSprite(header, "boosters_header_inactive", kHeaderSize, 2);
    // The key tells whether a boost is active. The sprite given to the container above is the one
    // under false, so the header starts in the inactive look.
    screen.boosterStatesBackgrounds = {{false, "boosters_header_inactive"}, {true, "boosters_header_active"}};

    Engine::Node& inactive = Widgets::AddNode(header, "InactiveBoost", {-4.6f, 0.0f});
    Widgets::AddSprite(inactive, "global_booster_empty", {1.7f, 1.7f}, 3);
    screen.inactiveBoostIcon = &inactive;

    // The current icon lands at -4.6, exactly where the inactive icon is, so swapping the two
    // containers changes the icon in place.
    Engine::Node& active = Widgets::AddNode(header, "ActiveBoost", {0.0f, 0.0f});
    screen.currentIcon = &Widgets::AddSprite(Widgets::AddNode(active, "CurrentIcon", {-4.6f, 0.0f}),
                                             "global_booster_empty", {1.7f, 1.7f}, 3);
    screen.multipliersSum = &Text(active, "MultipliersSum", {-1.9f, 0.0f}, 1.0f, Widgets::kLightText, 3);
    screen.activeBoostContainer = &active;
    // This text hangs from the header and not from the active container, so hiding that container
    // does not hide it.
    screen.timeLeft = &Text(header, "TimeLeft", {2.8f, 0.0f}, 0.7f, Widgets::kLightText, 3);
}

void BuildRow(BoostersScreen& screen, Engine::Node& panel) {
    // The window's origin is the centre of the first view: -3.8 * 0.8 - 1.0 puts it at -4.04 in
    // the panel.
    Engine::Node& window = Widgets::AddNode(panel, "StatesWindow", {-3.8f * kRowScale - 1.0f, kRowY});
    window.SetLocalScale({kRowScale, kRowScale, 1.0f});
    Engine::Node& row = Widgets::AddNode(window, "States", {0.0f, 0.0f});
    // In front of the views, so a press on one grabs the row.
    row.SetLocalPosition({0.0f, 0.0f, -0.01f});
    // Just the height is settled here; the width starts at zero, as the row has no views yet.
    row.AddComponent<Engine::TapBox>().SetSize({0.0f, kStateSize.y});
    row.AddComponent<Interface::HorizontalElementScroll>();
    // With horizontal set, the clip's height fields measure along x. Centred one spacing from the
    // origin and reaching one and a half spacings each way, it frames the views at 0, 1 and 2
    // spacings, with 0.2 to spare at either end.
    auto& clip = window.AddComponent<Interface::ScrollListWindow>();
    clip.horizontal = true;
    clip.content = &row;
    clip.centre = BoostersScreen::kStateSpacing;
    clip.halfHeight = BoostersScreen::kStateSpacing * 1.5f + 0.2f;
    clip.itemHalfHeight = kStateSize.x * 0.5f;
    screen.statesContainer = &row;
    screen.boosterStateTemplate = &MakeStateView;
}

void BuildGrid(BoostersScreen& screen, Engine::Node& panel, Interface::InterfaceScreen& adBoost) {
    // Moves from the top edge of the grid to the centre of its first row. The half row is
    // multiplied by the scale because this position is in panel units, while the row height is in
    // grid units.
    const float originY = kGridTop - BoostersScreen::kHalfRowHeight * kGridScale;
    // Starting one scaled column left of the middle centres three columns on the panel: they fall
    // at minus one column, 0 and plus one column.
    Engine::Node& window =
        Widgets::AddNode(panel, "InventoryWindow", {-BoostersScreen::kColumnWidth * kGridScale, originY});
    window.SetLocalScale({kGridScale, kGridScale, 1.0f});
    Engine::Node& grid = Widgets::AddNode(window, "Inventory", {0.0f, 0.0f});
    grid.SetLocalPosition({0.0f, 0.0f, -0.01f});
    // The drag area spans all three columns. Its offset of one column is needed because the grid's
    // origin is the centre of the first column and not the middle of the grid.
    auto& area = grid.AddComponent<Engine::TapBox>();
    area.SetSize({BoostersScreen::kColumnWidth * 3.0f, BoostersScreen::kRowHeight + 1.0f});
    area.SetOffset({BoostersScreen::kColumnWidth, 0.0f});
    grid.AddComponent<Interface::VerticalElementScroll>();
    // Two rows show at a time.
    auto& clip = window.AddComponent<Interface::ScrollListWindow>();
    // The clip is centred between the first two rows and reaches one row height each way, which
    // makes two rows. The extra 0.05 keeps rows that exactly fit from touching the limit.
    clip.content = &grid;
    clip.centre = -BoostersScreen::kHalfRowHeight;
    clip.halfHeight = BoostersScreen::kRowHeight + 0.05f;
    clip.itemHalfHeight = kCellSize.y * 0.5f;
    screen.inventoryContainer = &grid;
    // Two templates share the one grid: this one for boosters the player owns, the next for those
    // on offer.
    screen.inventoryBoosterTemplate = &MakeOwnedCell;
    screen.boosterTemplate = &MakeOfferCell;

    // The ad boost's shortcut holds the free first cell.
    Engine::Node& shortcut = Widgets::AddNode(grid, "AdBoostButton", {0.0f, 0.0f});
    screen.adBoostButton = &Widgets::AddSprite(shortcut, "ad_boost_shortcut_inactive", kCellSize, 4);
    screen.adBoostButtonBackgrounds = {{false, "ad_boost_shortcut_inactive"},
                                       {true, "ad_boost_shortcut_active"}};
    shortcut.AddComponent<Engine::TapBox>().SetSize(kCellSize);
    Widgets::AddSprite(Widgets::AddNode(shortcut, "Icon", {0.0f, 0.3f}), "ui_video_icon", {2.4f, 2.4f}, 5);
    ScreenParts::Localized(Text(shortcut, "Label", {0.0f, -2.0f}, 0.65f, Widgets::kLightText, 5),
                           "ad_boost_shortcut");
    // The button keeps this address, so the ad-boost screen must already exist when the grid is
    // built.
    shortcut.AddComponent<Interface::Buttons::ScreenControlButton>().screensToShow.emplace_back(&adBoost);

    // Over cell 1, the first owned booster.
    Engine::Node& arrow = Widgets::AddNode(panel, "TutorialArrow", {0.0f, kGridTop + 0.2f});
    Widgets::AddSprite(arrow, "tutorial_arrow", {0.9f, 0.9f}, 9);
    arrow.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    screen.tutorialArrow = &arrow;
}

BoostersScreen& BuildBoostersScreen(Engine::Node& root, Interface::InterfaceScreen& adBoost) {
    // Open returns the screen together with its frame and panel, and Close ends the set-up. New
    // parts belong between the two calls.
    auto [screen, frame, panel] =
        ScreenParts::Open<BoostersScreen>(root, "BoostersScreen", kPanelSize, "boosters_title");
    BuildHeader(screen, panel);
    BuildRow(screen, panel);
    BuildGrid(screen, panel, adBoost);
    auto& shop = Widgets::AddActionButton(panel, "ShopButton", {0.0f, kShopButtonY}, kShopButtonSize,
                                          "ui_buy_button", "", 4);
    ScreenParts::Localized(ScreenButtons::LabelOf(shop), "boosters_shop");
    screen.shopButton = &shop;
    ScreenParts::Close(screen.GetNode());
    return screen;
}

// Builds the screen that starts or extends the ad boost. It wires two alternative descriptions,
// the multiplier before and after, and two progress bars laid over each other.
Interface::AdBoostScreen& BuildAdBoostScreen(Engine::Node& root) {
    auto [screen, frame, panel] =
        ScreenParts::Open<Interface::AdBoostScreen>(root, "AdBoostScreen", kAdPanelSize, "ad_boost_title");

    // Both containers stand at the same spot, one for each state of the boost, so they are meant
    // to be shown one at a time.
    Engine::Node& inactive = Widgets::AddNode(panel, "Inactive", {0.0f, 3.3f});
    screen.activateBoostDescription =
        &Text(inactive, "Description", {0.0f, 0.0f}, 0.48f, Widgets::kDarkText, 3);
    screen.inactiveContainer = &inactive;
    Engine::Node& active = Widgets::AddNode(panel, "Active", {0.0f, 3.3f});
    screen.addBoostDescription = &Text(active, "Description", {0.0f, 0.0f}, 0.48f, Widgets::kDarkText, 3);
    screen.activeContainer = &active;

    Engine::Node& multipliers = Widgets::AddNode(panel, "Multipliers", {0.0f, 1.6f});
    Widgets::AddSprite(multipliers, "screen_frame_stat_row", {kAdPanelSize.x - 1.2f, 1.5f}, 2);
    screen.currentMultiplier = &Text(multipliers, "Current", {-2.6f, 0.0f}, 0.9f, Widgets::kLightText, 3);
    Widgets::AddText(Widgets::AddNode(multipliers, "Arrow", {0.0f, 0.0f}), ">", 0.8f, Widgets::kLightText,
                     Engine::TextAlignment::Center, 3);
    // The screen takes a list of texts for the resulting multiplier; this layout supplies one.
    screen.afterBoosterMultiplier.emplace_back(
        &Text(multipliers, "After", {2.6f, 0.0f}, 0.9f, Interface::Widgets::kGainText, 3));

    screen.timeLeft = &Text(panel, "TimeLeft", {0.0f, 0.2f}, 0.6f, Widgets::kDarkText, 3);
    // kEmptyBarX is negative and its size is the bar's full width. If it were -8, the bar would
    // start at -4 and be 8 wide, which centres it on the panel.
    const float barLeft = Interface::AdBoostScreen::kEmptyBarX * 0.5f;
    // The bar for the coming state has the lower order, 3, so it shows just where it reaches
    // beyond the current bar drawn over it at order 5.
    Engine::Node& next = Widgets::AddProgressBar(panel, "NextBar", {barLeft, -0.9f},
                                                 {-Interface::AdBoostScreen::kEmptyBarX, kBarHeight}, 3);
    for (auto* sprite : next.FindAllInChildren<Engine::SpriteRenderer>(true)) {
        sprite->sprite = "ad_boost_bar_next";
    }
    screen.progressBarNext = &next;
    // AddProgressBar returns a node whose parent also holds a child named "Track". The lookup
    // below is used without a null check, so that name has to stay as it is.
    Engine::Node& current = Widgets::AddProgressBar(panel, "CurrentBar", {barLeft, -0.9f},
                                                    {-Interface::AdBoostScreen::kEmptyBarX, kBarHeight}, 5);
    // One track under both fills.
    current.Parent()->Find("Track")->SetActive(false);
    screen.progressBarCurrent = &current;

    Engine::Node& button = Widgets::AddNode(panel, "EnableButton", {0.0f, -3.4f});
    Widgets::AddSprite(button, "ui_video_button", kVideoButtonSize, 4);
    button.AddComponent<Engine::TapBox>().SetSize(kVideoButtonSize);
    // The icon is placed from the button's left edge: -2.7 + 0.75 gives -1.95, which leaves a
    // margin of 0.3 beside an icon 0.9 wide.
    Widgets::AddSprite(Widgets::AddNode(button, "Icon", {-kVideoButtonSize.x * 0.5f + 0.75f, 0.0f}),
                       "ui_video_icon", {0.9f, 0.9f}, 5);
    screen.buttonCaption = &Text(button, "Caption", {0.4f, 0.0f}, 0.55f, Widgets::kLightText, 5);
    screen.enableButton = &button.AddComponent<Interface::Buttons::RewardedButton>();
    ScreenParts::Close(screen.GetNode());
    return screen;
}

}  // namespace

void BoostersScreensScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    // Comes first because the boosters screen's shortcut points at this screen.
    Interface::AdBoostScreen& adBoost = BuildAdBoostScreen(root);
    BoostersScreen& boosters = BuildBoostersScreen(root, adBoost);
    // The ad-boost screen opens over the boosters screen.
    module.screens.emplace_back(&boosters);
    module.screens.emplace_back(&adBoost);
}

void BoostersScreensScene::BuildButton(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    // The anchor positions the holder and the button is a child at its origin, so the button can
    // be moved or scaled without disturbing the anchoring.
    Engine::Node& holder = Widgets::AddNode(root, "BoostersButtonAnchor", {0.0f, 0.0f});
    auto& anchor = holder.AddComponent<Interface::InterfacePosition>();
    anchor.location = Interface::LocationType::LeftTop;
    // Measured from the top left corner: 1.2 to the right and 3.6 down.
    anchor.offset = {1.2f, -3.6f, 0.0f};
    Engine::Node& node = Widgets::AddNode(holder, "BoostersButton", {0.0f, 0.0f});
    auto& face = Widgets::AddSprite(node, "hud_boosters_button", kHudButtonSize, 10);
    face.SetSortingLayerName("UI");
    node.AddComponent<Engine::TapBox>().SetSize(kHudButtonSize);
    Engine::Node& mark = Widgets::AddNode(node, "ExclamationMark", {0.55f, 0.55f});
    Widgets::AddSprite(mark, "ui_exclamation", {0.55f, 0.55f}, 11).SetSortingLayerName("UI");
    // The mark starts hidden, and BoostersButton receives it to show when needed.
    mark.SetActive(false);
    node.AddComponent<Interface::BoostersButton>().exclamationMark = &mark;
    module.boostersButton = &node;
}

}  // namespace Scenes
