/*
 * Builds the city from city.json: the ground and street, a catalogue of shop kinds, a row of
 * building slots, and the area the city camera scrolls over. No shop is made here; each kind
 * carries a template that makes one later. A slot is assembled while inactive, with its roads,
 * build button, obstacle and gate, and is switched on when its parts are wired. Objects go on the
 * city layer, the one layer the city camera draws, so whatever is created later has to set that
 * layer itself.
 */
#include "game/scene/CityScene.h"

#include <string>
#include <string_view>

#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/Obstacle.h"
#include "game/gameplay/city/Shop.h"
#include "game/gameplay/city/ShopKind.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/gameplay/city/SlotProgressGate.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/LocalizedText.h"
#include "game/interface/scroll/CityScroll.h"
#include "game/scene/LayoutJson.h"

namespace Scenes {
namespace {

using LayoutJson::Json;
using LayoutJson::Point;
using LayoutJson::Size;

// Names both the layer the city's objects are put on and the one the camera's mask is made from,
// so the two cannot drift apart.
constexpr const char* kCityLayer = "City";
constexpr const char* kScrollAreaLayer = "Ignore CastRay";
const Engine::Color kLabelColor(0.16f, 0.2f, 0.3f, 1.0f);

// The position is local to the parent, so the coordinates in the layout are relative to the node
// they are nested under.
Engine::Node& Child(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                    Engine::Vector3 position = {}) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(position);
    return node;
}

// The order counts within the sorting layer. Slots and shops use the default "Field", while the
// ground and street pass "Background".
Engine::SpriteRenderer& Sprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size, int order,
                               std::string_view layer = "Field") {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName(layer);
    renderer.sortingOrder = order;
    return renderer;
}

// The text starts empty. Either Localize attaches a key to it or a gameplay component receives it
// and writes the value.
Engine::TextRenderer& Text(Engine::Node& node, float fontSize, int order, Engine::Color color) {
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = fontSize;
    text.color = color;
    text.SetSortingLayerName("Field");
    text.sortingOrder = order;
    return text;
}

// A layout without "i2Key" leaves the label alone, which suits labels whose text is computed, such
// as a price or a time.
void Localize(Engine::TextRenderer& text, const Json& layout) {
    if (layout.contains("i2Key")) {
        text.GetNode().AddComponent<Interface::LocalizedText>().key = layout.at("i2Key").get<std::string>();
    }
}

// A sprite with a tap area and a label, carrying the button component T.
template <class T>
T& Button(Engine::Scene& scene, Engine::Node& parent, const std::string& name, const Json& layout, int order,
          Engine::TextRenderer*& label) {
    // The layout must hold "position", "size" and "sprite"; at() throws when a key is missing. The
    // key for the label is optional.
    Engine::Node& node = Child(scene, parent, name, Point(layout.at("position")));
    const Engine::Vector2 size = Size(layout.at("size"));
    Sprite(node, layout.at("sprite").get<std::string>(), size, order);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    // The label is handed back through the reference parameter, one order above its button. A
    // caller that passes the same variable again loses the earlier label unless it has stored it
    // first.
    label = &Text(Child(scene, node, name + "Label"), 0.42f, order + 1, kLabelColor);
    Localize(*label, layout);
    // T is added last, when the node already has its sprite, its tap area and its label.
    return node.AddComponent<T>();
}

// Returns a function that builds one shop of this kind. It captures copies of both JSON values
// because it is stored in the ShopKind and may run after the layout is gone.
Engine::Scene::NodeTemplate ShopTemplate(const Json& layout, const Json& entry, int kindIndex) {
    return [layout, entry, kindIndex](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("Shop" + std::to_string(kindIndex), parent);
        const Engine::Vector2 size = Size(layout.at("size"));
        auto& shop = node.AddComponent<Gameplay::City::Shop>();
        shop.i2Key = entry.at("i2Key").get<std::string>();
        shop.lockedProductIcon = layout.at("lockedProductIcon").get<std::string>();
        // The JSON is read again on each call, so every shop gets its own list of products.
        for (const Json& product : entry.at("products")) {
            Gameplay::City::Product made;
            made.vegetable = product.at("vegetable").get<std::string>();
            made.sprite = product.at("sprite").get<std::string>();
            shop.products.push_back(made);
        }
        const Json& notice = layout.at("notice");
        int look = 0;
        for (const Json& variant : entry.at("looks")) {
            // The counter is raised before use, so the looks are named Look1, Look2 and so on.
            Engine::Node& art = Child(scene, node, "Look" + std::to_string(++look));
            Gameplay::City::ShopVariant made;
            made.renderer = &Sprite(art, variant.at("sprite").get<std::string>(), size, 10);
            // The fallback of 0.5 is repeated where Build fills the catalogue; change both
            // together, or the catalogue and the finished shop will disagree.
            made.spriteScale = variant.value("spriteScale", 0.5f);
            // The notice hangs from the look and not from the shop, so it disappears with the
            // look, and each look has its own.
            Engine::Node& badge = Child(scene, art, "UpgradeNotice", Point(notice.at("position")));
            Sprite(badge, notice.at("sprite").get<std::string>(), Size(notice.at("size")), 12);
            badge.SetActive(false);
            made.notifier = &badge;
            // Each look takes the taps of the shop while it is the one shown.
            art.AddComponent<Engine::TapBox>().SetSize(size);
            // One handler and one variant are added per look, so the same index in both lists
            // means the same look.
            shop.tapHandlers.emplace_back(&art.AddComponent<Interface::Buttons::ActionButton>());
            shop.variants.push_back(made);
            // All the looks start hidden, and so the shop shows nothing until one of them is
            // switched on.
            art.SetActive(false);
        }
        auto& animator = node.AddComponent<Engine::Animator>();
        // Two states of 0.4 seconds each; the cash state takes its name from Shop, so the code
        // that plays it and this set-up share one constant.
        animator.AddState("Idle", 0.4f);
        animator.AddState(Gameplay::City::Shop::kCash, 0.4f);
        shop.animator = &animator;
        // This has to follow the children, since it reaches just the nodes that exist by now.
        // Build's own pass over the city cannot cover a shop made later.
        node.SetLayerRecursively(Engine::LayerMask::NameToLayer(kCityLayer));
        return node;
    };
}

// Builds the thing that blocks a slot and the menu for removing it, then links slot and obstacle
// to each other.
void BuildObstacle(Engine::Scene& scene, Engine::Node& slotNode, Gameplay::City::ShopSlot& slot,
                   const Json& layout) {
    Engine::Node& node = Child(scene, slotNode, "Obstacle");
    const Engine::Vector2 size = Size(layout.at("size"));
    Sprite(node, layout.at("sprite").get<std::string>(), size, 5);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    const Json& menuLayout = layout.at("menu");
    Engine::Node& menu = Child(scene, node, "Menu", Point(menuLayout.at("position")));
    const Json& panel = menuLayout.at("panel");
    Engine::Node& panelNode = Child(scene, menu, "Panel");
    // The menu uses orders 60 to 63, above the obstacle at 5, the build button at 20 and the
    // gate's small window at 40 to 44, so it covers them when open.
    Sprite(panelNode, panel.at("sprite").get<std::string>(), Size(panel.at("size")), 60);
    // The panel swallows taps on itself, so a tap beside its buttons never reaches the obstacle below.
    panelNode.AddComponent<Engine::TapBox>().SetSize(Size(panel.at("size")));
    Engine::TextRenderer& title =
        Text(Child(scene, menu, "Title", Point(menuLayout.at("title").at("position"))), 0.42f, 61,
             Engine::Color::White());
    Localize(title, menuLayout.at("title"));
    Engine::TextRenderer* label = nullptr;
    auto& purchase = Button<Interface::Buttons::PurchaseButton>(scene, menu, "RemoveButton",
                                                                menuLayout.at("purchaseButton"), 62, label);
    // The label is stored before the close button is made, because that call overwrites the
    // variable.
    purchase.upgradePriceText = label;
    purchase.purchaseOnly = true;
    auto& close = Button<Interface::Buttons::ActionButton>(scene, menu, "CloseButton",
                                                           menuLayout.at("closeButton"), 62, label);
    // Added after the menu and its buttons, so that the pointers below can all be set at once.
    auto& obstacle = node.AddComponent<Gameplay::City::Obstacle>();
    obstacle.slot = &slot;
    obstacle.menu = &menu;
    obstacle.closeMenu = &close;
    obstacle.purchaseButton = &purchase;
    slot.obstacle = &obstacle;
    // The menu starts closed; the obstacle holds it and its close button.
    menu.SetActive(false);
}

// Builds what a slot shows while its construction runs: the building site, a small window with the
// time left and a bar, and a larger one with the ways to shorten the wait. Both windows share one
// parent, so the gate can hide them together.
void BuildGate(Engine::Scene& scene, Engine::Node& slotNode, Gameplay::City::ShopSlot& slot,
               const Json& layout) {
    Engine::Node& node = Child(scene, slotNode, "Gate");
    const Json& building = layout.at("building");
    Sprite(Child(scene, node, "Construction"), building.at("sprite").get<std::string>(),
           Size(building.at("size")), 5);
    Engine::Node& window = Child(scene, node, "Window");
    Engine::Node& compact = Child(scene, window, "Compact");
    const Json& compactLayout = layout.at("compact");
    // This panel has no tap area, so a tap beside the speed-up button is not caught here. The
    // details panel below does have one.
    Sprite(Child(scene, compact, "Panel"), layout.at("window").at("panel").at("sprite").get<std::string>(),
           Size(layout.at("window").at("panel").at("size")), 40);
    Engine::TextRenderer& left =
        Text(Child(scene, compact, "TimeLeft", Point(compactLayout.at("timeLeft").at("position"))), 0.45f, 42,
             Engine::Color::White());
    const Json& barLayout = compactLayout.at("bar");
    const Engine::Vector2 barSize = Size(barLayout.at("size"));
    Engine::Node& bar = Child(scene, compact, "Bar", Point(barLayout.at("position")));
    Sprite(bar, barLayout.at("track").get<std::string>(), barSize, 41);
    // This node draws nothing. The gate gets it as the progress bar's position and gets the
    // visible fill separately.
    Engine::Node& barPosition = Child(scene, bar, "Progress");
    // The fill is created as large as the track, thus as a full bar, and one order above it.
    auto& fill = Sprite(Child(scene, bar, "Fill"), barLayout.at("fill").get<std::string>(), barSize, 42);
    Engine::TextRenderer* label = nullptr;
    auto& speedUp = Button<Interface::Buttons::ActionButton>(scene, compact, "SpeedUpButton",
                                                             compactLayout.at("speedUpButton"), 43, label);

    const Json& detailsLayout = layout.at("details");
    Engine::Node& details = Child(scene, window, "Details");
    Engine::Node& detailsPanel = Child(scene, details, "Panel");
    Sprite(detailsPanel, detailsLayout.at("panel").at("sprite").get<std::string>(),
           Size(detailsLayout.at("panel").at("size")), 60);
    detailsPanel.AddComponent<Engine::TapBox>().SetSize(Size(detailsLayout.at("panel").at("size")));
    // The next four calls all return their label through the same variable. The diamond and ad
    // labels are copied out at once because the gate needs them, while the free and close buttons
    // keep the label they were built with.
    auto& diamonds = Button<Interface::Buttons::ActionButton>(scene, details, "DiamondButton",
                                                              detailsLayout.at("diamondButton"), 62, label);
    Engine::TextRenderer* diamondsLabel = label;
    diamondsLabel->spriteSet = "diamonds";
    auto& ad = Button<Interface::Buttons::RewardedButton>(scene, details, "AdButton",
                                                          detailsLayout.at("adButton"), 62, label);
    Engine::TextRenderer* adLabel = label;
    auto& ftux = Button<Interface::Buttons::ActionButton>(scene, details, "FreeButton",
                                                          detailsLayout.at("ftuxButton"), 62, label);
    auto& close = Button<Interface::Buttons::ActionButton>(scene, details, "CloseButton",
                                                           detailsLayout.at("closeButton"), 62, label);

    // From here on the gate and the slot know each other, and the gate holds each part it has to
    // show, hide or update.
    auto& gate = node.AddComponent<Gameplay::City::SlotProgressGate>();
    gate.slot = &slot;
    gate.adButton = &ad;
    gate.ftuxButton = &ftux;
    gate.adDecreaseTime = adLabel;
    gate.timeLeft = &left;
    gate.diamondsPrice = diamondsLabel;
    gate.diamondButton = &diamonds;
    gate.speedUpButton = &speedUp;
    gate.closeMenuButton = &close;
    gate.progressBar = &barPosition;
    gate.progressFill = &fill;
    gate.compactContainer = &compact;
    gate.detailsContainer = &details;
    gate.window = &window;
    slot.gating = &gate;
    // Just the details are switched off, so the gate starts with the small window showing.
    details.SetActive(false);
}

// Assembles one slot of the row. The index sets the position, the node's name and the slot's own
// number.
void BuildSlot(Engine::Scene& scene, Engine::Node& city, const Json& layout, int index,
               Gameplay::City::CityManager& manager) {
    const Json& row = layout.at("slots");
    const Engine::Vector3 first = Point(row.at("first"));
    // Slots run along x at equal steps: with a first x of 2 and a spacing of 5, slot 3 stands at
    // 17. They all share the y of the first.
    Engine::Node& node =
        Child(scene, city, "Slot" + std::to_string(index),
              {first.x + row.at("spacing").get<float>() * static_cast<float>(index), first.y, 0.0f});
    // Wired while inactive: the components bind to their parts when they wake.
    node.SetActive(false);
    auto& slot = node.AddComponent<Gameplay::City::ShopSlot>();
    slot.index = index;
    for (const Json& road : layout.at("roads")) {
        Engine::Node& piece = Child(scene, node, "Road", Point(road.at("position")));
        Sprite(piece, road.at("sprite").get<std::string>(), Size(road.at("size")), 1);
        // Road pieces start hidden, and the slot keeps them in the order of the layout.
        piece.SetActive(false);
        slot.roads.emplace_back(&piece);
    }
    // An empty node at the slot's centre, there to be the parent of the shop.
    slot.shopContainer = &Child(scene, node, "ShopContainer");
    Engine::TextRenderer* label = nullptr;
    // Order 20 puts the button over the obstacle and the building site, both at 5, and under the
    // gate's windows.
    auto& build = Button<Interface::Buttons::ActionButton>(scene, node, "BuildButton",
                                                           layout.at("buildButton"), 20, label);
    slot.emptySlot = &build;
    BuildObstacle(scene, node, slot, layout.at("obstacle"));
    BuildGate(scene, node, slot, layout.at("gate"));
    // Build calls this with rising indices, so a slot's place in the manager's list equals its
    // index if the list starts empty.
    manager.slots.emplace_back(&slot);
    // Set once the whole subtree exists and before it wakes. Build's own pass over the city has
    // run by then and does not reach the slots.
    node.SetLayerRecursively(Engine::LayerMask::NameToLayer(kCityLayer));
    node.SetActive(true);
}

}  // namespace

Engine::Node* CityScene::Build(const SceneParts& parts) {
    const auto& [scene, contentFolder, references, errors] = parts;
    // Stays null unless the callback below runs to its end, so the caller can tell a finished city
    // from a failed layout.
    Engine::Node* root = nullptr;
    LayoutJson::Build(contentFolder / "city.json", errors, [&](const Json& layout) {
        Engine::Node& city = scene.CreateNode("City");
        // The whole city hangs from this node, so the origin in the layout moves everything, slots
        // and scroll area included.
        city.SetPosition(Point(layout.at("origin")));
        auto& manager = city.AddComponent<Gameplay::City::CityManager>();
        references.cityManager = &city;
        const Json& ground = layout.at("ground");
        Engine::Node& groundNode = Child(scene, city, "Ground");
        Sprite(groundNode, ground.at("sprite").get<std::string>(), Size(ground.at("size")), 0, "Background");
        // The ground takes every tap the city's objects do not, so none falls through to the farm behind.
        groundNode.AddComponent<Engine::TapBox>().SetSize(Size(ground.at("size")));
        const Json& street = layout.at("street");
        Sprite(Child(scene, city, "Street", Point(street.at("position"))),
               street.at("sprite").get<std::string>(), Size(street.at("size")), 1, "Background");
        int kindIndex = 0;
        // Each entry is read twice: here into plain data that the manager can use without making a
        // shop, and again inside the template when one is made.
        for (const Json& entry : layout.at("catalogue")) {
            Gameplay::City::ShopKind kind;
            kind.i2Key = entry.at("i2Key").get<std::string>();
            for (const Json& product : entry.at("products")) {
                kind.products.push_back(
                    {product.at("vegetable").get<std::string>(), product.at("sprite").get<std::string>()});
            }
            for (const Json& look : entry.at("looks")) {
                kind.looks.push_back({look.at("sprite").get<std::string>(), look.value("spriteScale", 0.5f)});
            }
            kind.lockedProductIcon = layout.at("shop").at("lockedProductIcon").get<std::string>();
            // The number goes into the names of the shops, starting with "Shop0", and rises by one
            // per entry in the order of the catalogue.
            kind.nodeTemplate = ShopTemplate(layout.at("shop"), entry, kindIndex++);
            // The kind is not used after this, so its lists and template can be moved instead of
            // copied.
            manager.availableBuildings.push_back(std::move(kind));
        }
        // Covers the ground and the street. It must stay ahead of the scroll area, which would
        // otherwise be put on the city layer and lose its own.
        city.SetLayerRecursively(Engine::LayerMask::NameToLayer(kCityLayer));
        const int count = layout.at("slots").at("count").get<int>();
        // A count of zero gives a city without slots.
        for (int index = 0; index < count; ++index) {
            BuildSlot(scene, city, layout, index, manager);
        }
        // The city camera pans inside this area; it sits on a layer no camera casts through.
        Engine::Node& area = Child(scene, city, "ScrollArea");
        area.SetLayer(Engine::LayerMask::NameToLayer(kScrollAreaLayer));
        auto& areaBox = area.AddComponent<Engine::TapBox>();
        areaBox.SetSize(Size(layout.at("scrollArea").at("size")));
        // The camera is optional: without it the city is still built, but nothing scrolls over it.
        if (Engine::Camera* camera = references.cityCamera.Get()) {
            auto& scroll = camera->GetNode().AddComponent<Interface::CityScroll>();
            // The area has to be set before CenterOnArea, which works from it.
            scroll.scrollArea = &areaBox;
            scroll.CenterOnArea();
            // The mask holds the city layer alone, so this camera leaves out the farm and whatever
            // else is on other layers.
            camera->cullingMask = Engine::LayerMask::GetMask({kCityLayer});
            camera->depth = kCameraDepth;
        }
        // Set as the last step, so a layout that fails halfway does not yield a partly built city
        // as the result.
        root = &city;
    });
    return root;
}

}  // namespace Scenes
