/*
 * Assembles two screens in code: one lists shop tiles in two columns inside a scrolling window,
 * the other shows a shop's looks above four product rows. Each builder opens its screen through
 * ScreenParts, hangs sprites and texts under the returned panel, and stores pointers to them in
 * the screen and view components, leaving blank texts and placeholder pictures to be filled later.
 * Only when the contents are complete is the screen closed and appended to module.screens. The
 * stored pointers refer to nodes and components in the tree under root, so they hold only while
 * that tree lives.
 */
#include "game/scene/CityScreensScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/screens/ProductBar.h"
#include "game/interface/screens/ProductView.h"
#include "game/interface/screens/PurchaseShopScreen.h"
#include "game/interface/screens/ShopTile.h"
#include "game/interface/screens/ShopUpgradeScreen.h"
#include "game/interface/screens/StatisticsView.h"
#include "game/interface/scroll/ScrollListWindow.h"
#include "game/interface/scroll/VerticalElementScroll.h"
#include "game/scene/ScreenParts.h"
#include "game/scene/UpgradeScreensScene.h"

namespace Scenes {
namespace {

using Interface::Widgets;

// Until a shop is shown, the looks and icons wait on the construction and locked pictures.
constexpr Engine::Vector2 kPurchasePanel{12.6f, 16.6f};
constexpr Engine::Vector2 kUpgradePanel{12.0f, 19.6f};
constexpr Engine::Vector2 kTileSize{5.5f, 6.2f};
constexpr Engine::Vector2 kLookSize{5.0f, 4.0f};
constexpr float kListWindowHeight = 13.0f;
// The scroll length comes from this fixed row count and not from the tiles that get made, so a
// list with more rows needs a higher value here for its end to be reached.
constexpr int kTileRows = 8;
constexpr int kProductSlots = 4;
constexpr float kFirstProductY = 4.9f;
// Rows stand at y 4.9, 3.25, 1.6 and -0.05 for indexes 0 to 3. The step has to stay above the row
// sprite's height of 1.45; as set, it leaves a gap of 0.2 between neighbours.
constexpr float kProductStep = 1.65f;

// Returns a recipe and builds nothing by itself; each call of the recipe makes one tile with its
// own icon, name and button. The parent is dereferenced at once, so it must not be null.
Engine::Scene::NodeTemplate TileTemplate() {
    return [](Engine::Scene&, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = Widgets::AddNode(*parent, "ShopTile", {0.0f, 0.0f});
        auto& background = Widgets::AddSprite(node, "city_tile", kTileSize, 3);
        auto& icon = Widgets::AddSprite(Widgets::AddNode(node, "Icon", {0.0f, 0.9f}), "city_construction",
                                        {3.2f, 2.6f}, 4);
        auto& name = Widgets::AddText(Widgets::AddNode(node, "Name", {0.0f, -1.0f}), "", 0.48f,
                                      Widgets::kDarkText, Engine::TextAlignment::Center, 5);
        auto& button =
            Widgets::AddPurchaseButton(node, "PurchaseButton", {0.0f, -2.2f}, {4.6f, 1.2f}, "dollars", 6);
        button.purchaseOnly = true;
        button.disableShopRedirect = true;
        auto& tile = node.AddComponent<Interface::Screens::ShopTile>();
        tile.shopIcon = &icon;
        tile.backgroundRenderer = &background;
        tile.shopName = &name;
        tile.purchaseButton = &button;
        // Both lookups are keyed by a bool: true selects the grey icon tint and the bought
        // background, false the untinted icon and the ordinary background.
        tile.iconMaterials[false] = Engine::Color::White();
        tile.iconMaterials[true] = Engine::Color(0.55f, 0.55f, 0.55f, 1.0f);
        tile.backgrounds[false] = "city_tile";
        tile.backgrounds[true] = "city_tile_bought";
        // Comes last because it covers the children that exist by then; a part added after this
        // call would not be given the parent's layer by it.
        node.SetLayerRecursively(parent->Layer());
        return node;
    };
}

// No tile is created here: the screen receives a template and the container meant for its tiles.
// The fixed window does the clipping, while the content node under it carries the scroll and the
// tap area.
void BuildPurchaseScreen(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    auto [screen, frame, panel] = ScreenParts::Open<Interface::Screens::PurchaseShopScreen>(
        root, "PurchaseShopScreen", kPurchasePanel, "build_shop", true);
    Engine::Node& window = Widgets::AddNode(panel, "ListWindow", {0.0f, -1.0f});
    auto& clip = window.AddComponent<Interface::ScrollListWindow>();
    // The clip works in half sizes: 6.5 for the window and 3.1 for a tile, measured from their
    // centres.
    clip.halfHeight = kListWindowHeight * 0.5f;
    clip.itemHalfHeight = kTileSize.y * 0.5f;
    // Tile 0 stands at the window's top left, the second column to its right.
    Engine::Node& content = Widgets::AddNode(window, "Tiles",
                                             {-Interface::Screens::PurchaseShopScreen::kSecondColumnX * 0.5f,
                                              kListWindowHeight * 0.5f - kTileSize.y * 0.5f});
    // Changes the depth alone; x and y are read back so that the placement above is kept.
    content.SetLocalPosition({content.LocalPosition().x, content.LocalPosition().y, -0.01f});
    const float length = static_cast<float>(kTileRows) * Interface::Screens::PurchaseShopScreen::kRowStep;
    auto& area = content.AddComponent<Engine::TapBox>();
    // The area's top edge matches the top of tile 0, 3.1 above the content's origin, and it
    // reaches down by length. Its x offset cancels the content's shift to the left, which centres
    // the area on the window.
    area.SetSize({kPurchasePanel.x, length});
    area.SetOffset(
        {Interface::Screens::PurchaseShopScreen::kSecondColumnX * 0.5f, kTileSize.y * 0.5f - length * 0.5f});
    auto& list = content.AddComponent<Interface::VerticalElementScroll>();
    list.scrollAreaLimitTopY = 0.0f;
    // This is the travel that brings the end of the list to the window's bottom: moved up by
    // length - 13, the content stands at 3.4 + length - 13, and the area's lower edge, 3.1 -
    // length from there, comes to -6.5. The value is positive only while the rows together are
    // taller than the window.
    list.scrollAreaLimitBottomY = length - kListWindowHeight;
    clip.content = &content;
    screen.tilesContainer = &content;
    screen.shopTile = TileTemplate();
    ScreenParts::Close(screen.GetNode());
    module.screens.emplace_back(&screen);
}

// A current value and what the press adds, as the upgrade rows show them; the amounts' inline icon comes
// from spriteSet.
Engine::Node& StatRow(Engine::Node& parent, const std::string& name, Engine::Vector2 at,
                      const std::string& icon, const std::string& spriteSet) {
    // The caller passes just this node to StatisticsView::OnRow, so the icon, value and gain can
    // be reached only through it; rename or reorder these children with that in mind. Both texts
    // are right-aligned, which keeps their right edges in place as the numbers get longer.
    Engine::Node& row = Widgets::AddNode(parent, name, at);
    Widgets::AddSprite(Widgets::AddNode(row, "Icon", {-1.1f, 0.0f}), icon, {0.45f, 0.45f}, 4);
    auto& value = Widgets::AddText(Widgets::AddNode(row, "Value", {1.0f, 0.0f}), "", 0.4f, Widgets::kDarkText,
                                   Engine::TextAlignment::Right, 4);
    auto& gain = Widgets::AddText(Widgets::AddNode(row, "Gain", {2.3f, 0.0f}), "", 0.36f, Widgets::kDarkText,
                                  Engine::TextAlignment::Right, 4);
    value.spriteSet = spriteSet;
    gain.spriteSet = spriteSet;
    return row;
}

// Builds one row with three containers on the same spot: the unlocked details, the unlock level
// notice and the locked picture. None is switched off here, so showing the right one is left to
// the view that receives all three.
void BuildProduct(Interface::Screens::ShopUpgradeScreen& screen, Engine::Node& panel, int index) {
    const float y = kFirstProductY - static_cast<float>(index) * kProductStep;
    Engine::Node& node = Widgets::AddNode(panel, "Product" + std::to_string(index), {0.0f, y});
    Widgets::AddSprite(node, "screen_frame_row", {kUpgradePanel.x - 1.0f, 1.45f}, 2);
    auto& view = node.AddComponent<Interface::Screens::ProductView>();
    view.screen = &screen;

    Engine::Node& unlocked = Widgets::AddNode(node, "Unlocked", {0.0f, 0.0f});
    // The product's picture is needed in two containers, so both sprites go into productIcons,
    // this one first and the unlock level's second. The locked picture is kept apart in
    // lockedIcon.
    view.productIcons.emplace_back(&Widgets::AddSprite(Widgets::AddNode(unlocked, "Icon", {-4.8f, 0.0f}),
                                                       "city_locked_product", {1.0f, 1.0f}, 4));
    view.income = &Interface::Screens::StatisticsView::OnRow(
        StatRow(unlocked, "Income", {-1.8f, 0.35f}, "hud_dollar", "dollars"));
    view.materials = &Interface::Screens::StatisticsView::OnRow(
        StatRow(unlocked, "Materials", {-1.8f, -0.35f}, "city_materials", "icons"));
    Engine::Node& bar = Widgets::AddNode(unlocked, "MaterialsBar", {3.0f, 0.2f});
    Widgets::AddSprite(bar, "ui_bar_track", {3.2f, 0.4f}, 3);
    auto& fill =
        Widgets::AddSprite(Widgets::AddNode(bar, "Fill", {0.0f, 0.0f}), "ui_bar_fill", {3.2f, 0.4f}, 4);
    view.progressFill = &fill;
    // The start position comes from ProductView's own constant for an empty bar, so layout and
    // view share one number. If the bar's width of 3.2 changes, that constant has to be checked
    // too.
    view.progressBar =
        &Widgets::AddNode(bar, "Progress", {Interface::Screens::ProductView::kBarEmptyX, 0.0f});
    Engine::Node& empty = Widgets::AddNode(bar, "NoMaterials", {0.0f, 0.0f});
    Widgets::AddSprite(empty, "city_no_materials_bar", {3.2f, 0.4f}, 5);
    view.noMaterialsBar = &empty;
    view.materialsProgress = &Widgets::AddText(Widgets::AddNode(bar, "Progress", {0.0f, -0.5f}), "", 0.34f,
                                               Widgets::kDarkText, Engine::TextAlignment::Center, 6);
    view.unlockedContainer = &unlocked;

    Engine::Node& unlockLevel = Widgets::AddNode(node, "UnlockLevel", {0.0f, 0.0f});
    view.productIcons.emplace_back(&Widgets::AddSprite(Widgets::AddNode(unlockLevel, "Icon", {-4.8f, 0.0f}),
                                                       "city_locked_product", {1.0f, 1.0f}, 4));
    view.unlockLevel = &Widgets::AddText(Widgets::AddNode(unlockLevel, "Text", {0.6f, 0.0f}), "", 0.45f,
                                         Widgets::kDarkText, Engine::TextAlignment::Center, 4);
    view.unlockLevelContainer = &unlockLevel;

    Engine::Node& locked = Widgets::AddNode(node, "Locked", {0.0f, 0.0f});
    view.lockedIcon = &Widgets::AddSprite(Widgets::AddNode(locked, "Icon", {0.0f, 0.0f}),
                                          "city_locked_product", {1.0f, 1.0f}, 4);
    view.lockedContainer = &locked;
    screen.productsViews.emplace_back(&view);

    // The field feeding the product, right of its row.
    Engine::Node& feed = Widgets::AddNode(unlocked, "Production", {4.9f, 0.2f});
    auto& productBar = feed.AddComponent<Interface::Screens::ProductBar>();
    productBar.vegetableIcon = &Widgets::AddSprite(Widgets::AddNode(feed, "Icon", {0.0f, 0.15f}),
                                                   "city_locked_product", {0.5f, 0.5f}, 4);
    Engine::Node& none = Widgets::AddNode(feed, "NoMaterials", {0.0f, 0.15f});
    Widgets::AddSprite(none, "city_no_materials", {0.5f, 0.5f}, 5);
    productBar.noMaterialsIcon = &none;
    productBar.production = &Widgets::AddText(Widgets::AddNode(feed, "Amount", {0.0f, -0.4f}), "", 0.32f,
                                              Widgets::kDarkText, Engine::TextAlignment::Center, 5);
    // Each call adds one view and one bar, so the same index in productsViews and productsBars
    // means the same row. Skipping either for some product would shift the pairs after it.
    screen.productsBars.emplace_back(&productBar);
}

// The looks and product rows go on the inner panel, while the shared upgrade parts are added to
// the frame around it.
void BuildUpgradeScreen(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    auto [screen, frame, panel] = ScreenParts::Open<Interface::Screens::ShopUpgradeScreen>(
        root, "ShopUpgradeScreen", kUpgradePanel, {}, true);
    screen.currency = "dollars";
    Engine::Node& looks = Widgets::AddNode(panel, "Looks", {0.0f, 7.2f});
    screen.currentShop = &Widgets::AddSprite(Widgets::AddNode(looks, "Current", {-3.6f, 0.0f}),
                                             "city_construction", kLookSize, 3);
    screen.nextShop =
        &Widgets::AddSprite(Widgets::AddNode(looks, "Next", {0.0f, 0.0f}), "city_construction", kLookSize, 3);
    Widgets::AddText(Widgets::AddNode(looks, "Arrow", {-1.8f, 0.0f}), "→", 0.8f, Widgets::kDarkText,
                     Engine::TextAlignment::Center, 3);
    screen.maxedShop = &Widgets::AddSprite(Widgets::AddNode(looks, "Maxed", {3.6f, 0.0f}),
                                           "city_construction", kLookSize, 3);
    Engine::Node& maxed = Widgets::AddNode(looks, "MaxedNotice", {0.0f, 0.0f});
    Widgets::AddText(maxed, "MAX", 0.7f, Widgets::kDarkText, Engine::TextAlignment::Center, 4);
    // Only the notice starts hidden; the three look sprites beside it stay active with their
    // construction picture.
    maxed.SetActive(false);
    screen.maxedContainer = &maxed;
    // Counting upwards matters: it puts the rows into the screen's lists from top to bottom, so
    // list index and position agree.
    for (int i = 0; i < kProductSlots; ++i) {
        BuildProduct(screen, panel, i);
    }
    // Gets the screen after its currency and product lists are set, and before it is closed.
    UpgradeScreensScene::BuildCommon(screen, frame);
    ScreenParts::Close(screen.GetNode());
    module.screens.emplace_back(&screen);
}

}  // namespace

void CityScreensScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    // The order of these calls is also the order in module.screens: the purchase screen, then the
    // upgrade screen.
    BuildPurchaseScreen(root, module);
    BuildUpgradeScreen(root, module);
}

}  // namespace Scenes
