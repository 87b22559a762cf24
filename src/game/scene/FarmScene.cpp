/*
 * Builds the farm's fields from farm.json as node trees and wires their components together by
 * pointer. For each field number BuildField makes the ground, a container for the bought state and
 * one for the unbought state, and BuildCycle adds the slots, conveyor, farmer and hints. BuildGate
 * then puts a fence on the fields the file lists; it finds them through references.fields, so
 * gates have to come after fields. Sorting orders are spread over these functions, so changing one
 * number means checking its neighbours in the same layer.
 */
#include "game/scene/FarmScene.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/scene/Animator.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/FieldProgressGate.h"
#include "game/gameplay/farm/field/Belt.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/ConveyorBelt.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/field/states/FieldStateMachine.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/OpenFieldUpgradesButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/LocalizedText.h"
#include "game/interface/scroll/StageScroll.h"
#include "game/scene/FarmStoreScene.h"
#include "game/scene/LayoutJson.h"
#include "game/scene/ManagerBadgeScene.h"
#include "game/scene/OpenUpgradesButtonScene.h"
#include "game/scene/PortersScene.h"
#include "game/scene/TractorScene.h"

namespace Scenes {
namespace {

using LayoutJson::Json;
using LayoutJson::Point;
using LayoutJson::Size;

// The position is local to the parent, so moving a field's node carries its whole tree along.
Engine::Node& Child(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                    Engine::Vector3 position = {}) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(position);
    return node;
}

// Orders compare only within one sorting layer: 150 in "Boxes" says nothing about 40 in "Field". A
// sprite that has to lie over another needs a higher order in the same layer, or a layer that is
// drawn later.
Engine::SpriteRenderer& Sprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size, int order,
                               std::string_view layer = "Field") {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName(layer);
    renderer.sortingOrder = order;
    return renderer;
}

// The farmer's animator plays a state for each trigger the field cycle sets; the first one is its idle.
constexpr std::array<const char*, 4> kFarmerStates{"Restart", "Seeding", "Watering", "Collecting"};

// A pooled vegetable: the growing or grown sprite on a child that also takes the swipe, so the point cast
// ranks it by the sprite's layer, above the field's tap area.
Engine::Scene::NodeTemplate VegetableTemplate(const Json& layout) {
    // Read now and captured by value below, because the template runs later, when the layout
    // document may be gone.
    const float size = layout.at("size").get<float>();
    const float collider = layout.at("collider").get<float>();
    const float jump = layout.at("jumpSeconds").get<float>();
    return [size, collider, jump](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("Vegetable", parent);
        auto& animator = node.AddComponent<Engine::Animator>();
        animator.AddState("Idle", jump);
        animator.AddState("Jump", jump);
        // Starts disabled, so neither state plays until other code turns the animator on.
        animator.SetEnabled(false);
        auto& vegetable = node.AddComponent<Gameplay::Farm::Vegetable>();
        Engine::Node& spriteNode = scene.CreateNode("Sprite", &node);
        vegetable.spriteRenderer = &Sprite(spriteNode, "", {size, size}, 0, "Boxes");
        // The box has its own size, so the swipe area can be made larger or smaller without
        // changing the picture.
        spriteNode.AddComponent<Engine::TapBox>().SetSize({collider, collider});
        return node;
    };
}

// The planting slots, the farmer with the emoji and reminders, and the field conveyor up to the crate.
void BuildCycle(Engine::Scene& scene, Engine::Node& node, Engine::Node& active, Gameplay::Farm::Field& field,
                const Json& layout) {
    // Slots and the state machine hang from the field's own node, while conveyor, farmer and
    // reminders go under active. Switching active off therefore hides the latter and leaves the
    // former as they are.
    Engine::Node& slots = Child(scene, node, "Slots");
    const Json& grid = layout.at("slots");
    int index = 0;
    // Filled row by row: with three columns the second row starts at Slot3. The field's list gets
    // the same order, so changing the loops changes which place an index stands for.
    for (const Json& row : grid.at("rows")) {
        for (const Json& column : grid.at("columns")) {
            Engine::Node& spot = Child(scene, slots, "Slot" + std::to_string(index++),
                                       {column.get<float>(), row.get<float>(), 0.0f});
            auto& slot = spot.AddComponent<Gameplay::Farm::VegetableSlot>();
            slot.field = &field;
            field.slots.emplace_back(&slot);
        }
    }

    const Json& belt = layout.at("conveyor");
    Engine::Node& conveyorNode = Child(scene, active, "Conveyor", Point(belt.at("position")));
    auto& conveyor = conveyorNode.AddComponent<Gameplay::Farm::ConveyorBelt>();
    conveyor.beltLength = belt.at("beltLength").get<float>();
    conveyor.destroyDistance = belt.at("destroyDistance").get<float>();
    const Engine::Vector2 segmentSize{conveyor.beltLength, belt.at("height").get<float>()};
    const int segments = belt.at("segments").get<int>();
    // The strip the farm scroll knows as the field's conveyor: a sideways swipe on it keeps the camera.
    conveyorNode.SetLayer(Engine::LayerMask::NameToLayer(Interface::StageScroll::kConveyorTag));
    conveyorNode.SetTag(Interface::StageScroll::kConveyorTag);
    // Neighbouring belts overlap, so each one after the first adds less than its full length. With
    // a belt length of 2, an overlap of 0.1 and 3 segments, the strip would be 2 + 2 * 1.9 = 5.8
    // long.
    const float stripLength =
        conveyor.beltLength +
        static_cast<float>(segments - 1) * (conveyor.beltLength - Gameplay::Farm::Belt::kOverlap);
    auto& strip = conveyorNode.AddComponent<Engine::TapBox>();
    strip.SetSize({stripLength, segmentSize.y});
    // The belts run to the right from the conveyor node's origin, so the box is shifted by half
    // its length to cover them from end to end.
    strip.SetOffset({stripLength * 0.5f, 0.0f});
    for (int i = 0; i < segments; ++i) {
        // This is the belt's centre, hence the half length. In the example above the centres are
        // 1, 2.9 and 4.8, and the last belt ends at 5.8, the strip's own end. Keep this step and
        // the one in stripLength the same, or the swipe area no longer matches the belts.
        const float x = conveyor.beltLength * 0.5f +
                        static_cast<float>(i) * (conveyor.beltLength - Gameplay::Farm::Belt::kOverlap);
        Engine::Node& segment = Child(scene, conveyorNode, "Belt" + std::to_string(i), {x, 0.0f, 0.0f});
        // The index doubles as the sorting order, so at each overlap the belt further right is
        // drawn over its neighbour.
        Sprite(segment, belt.at("sprite").get<std::string>(), segmentSize, i, "Conveyors");
        auto& piece = segment.AddComponent<Gameplay::Farm::Belt>();
        piece.conveyor = &conveyor;
        // Overwritten on each pass, so after the loop it points to the rightmost belt.
        conveyor.lastBelt = &piece;
    }
    field.conveyor = &conveyor;

    auto& cycle = node.AddComponent<Gameplay::Farm::States::FieldStateMachine>();
    const Json& farmerLayout = layout.at("farmer");
    Engine::Node& farmer = Child(scene, active, "Farmer", Point(farmerLayout.at("position")));
    Sprite(farmer, farmerLayout.at("sprite").get<std::string>(), Size(farmerLayout.at("size")), 0,
           "Characters");
    auto& animator = farmer.AddComponent<Engine::Animator>();
    for (const char* state : kFarmerStates) {
        animator.AddState(state, 1.0f);
    }
    cycle.farmerAnimator = &animator;
    const float emojiSize = farmerLayout.at("emojiSize").get<float>();
    // A child of the farmer, so emojiPosition is relative to him and the emoji moves with him;
    // order 1 keeps it over his sprite at 0.
    Engine::Node& emoji = Child(scene, farmer, "Emoji", Point(farmerLayout.at("emojiPosition")));
    cycle.emoji = &Sprite(emoji, "", {emojiSize, emojiSize}, 1, "Characters");

    // Each pair joins a layout key with the address of the state machine's pointer, so one loop
    // can build both reminders and store each in its own member. Both start hidden.
    for (const auto& [key, hint] :
         {std::pair{"tapReminder", &cycle.tapReminder}, std::pair{"swipeReminder", &cycle.swipeReminder}}) {
        const Json& hintLayout = layout.at(key);
        Engine::Node& reminder = Child(scene, active, key, Point(hintLayout.at("position")));
        Sprite(reminder, hintLayout.at("sprite").get<std::string>(), Size(hintLayout.at("size")), 10,
               "Characters");
        reminder.SetActive(false);
        *hint = &reminder;
    }
}

// Puts the text in the "Field" layer and leaves the string unset. A caller that needs another
// layer has to change it afterwards, as BuildField does for the crate's coins.
Engine::TextRenderer& Text(Engine::Node& node, float fontSize, int order, Engine::Color color) {
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = fontSize;
    text.color = color;
    text.SetSortingLayerName("Field");
    text.sortingOrder = order;
    return text;
}

// Builds a tappable node with picture, tap box of the same size and label, then adds the button
// component T last. The label comes back through the reference parameter, which callers reuse for
// several buttons, so it has to be stored before the next call overwrites it.
template <class T>
T& Button(Engine::Scene& scene, Engine::Node& parent, const std::string& name, const Json& layout,
          Engine::TextRenderer*& label) {
    Engine::Node& node = Child(scene, parent, name, Point(layout.at("position")));
    const Engine::Vector2 size = Size(layout.at("size"));
    Sprite(node, layout.at("sprite").get<std::string>(), size, 20);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    // One order above the button's sprite, so the label stays readable on it; whoever raises one
    // has to raise the other, as BuildGate does.
    label = &Text(Child(scene, node, name + "Label"), 0.42f, 21, Engine::Color(0.16f, 0.2f, 0.3f, 1.0f));
    return node.AddComponent<T>();
}

// Makes one field with its view and crate, then registers it. Field and FieldView sit on the same
// node, and the view is given pointers to the parts it works with.
void BuildField(Engine::Scene& scene, Engine::Node& farm, const Json& layout, int number,
                Core::Modules::ReferenceModule& references) {
    const Engine::Vector3 first =
        Point(layout.at("firstPosition"), layout.at("firstPosition").at(2).get<float>());
    const float spacing = layout.at("spacing").get<float>();
    const Engine::Vector2 size = Size(layout.at("size"));
    // Fields are stacked downwards from the first one: with a first y of -3 and a spacing of 5,
    // field 2 would sit at -13.
    Engine::Node& node = Child(scene, farm, "Field" + std::to_string(number),
                               {first.x, first.y - spacing * static_cast<float>(number), first.z});
    auto& field = node.AddComponent<Gameplay::Farm::Field>();
    field.number = number;
    field.tractorParkingPosition = &Child(scene, node, "ParkingPoint", Point(layout.at("parkingOffset")));

    auto& view = node.AddComponent<Gameplay::Farm::FieldView>();
    Engine::Node& ground = Child(scene, node, "Ground");
    view.spriteRenderer = &Sprite(ground, "field_soil_meadow", size, 0);

    Engine::Node& locked = Child(scene, node, "Locked");
    // Covers the ground, which has the same size and order 0.
    Sprite(locked, layout.at("lockedSprite").get<std::string>(), size, 1);
    view.lockedSprite = &locked;

    Engine::Node& name = Child(scene, node, "Name", Point(layout.at("namePosition")));
    view.unlockedFieldName = &Text(name, 0.45f, 30, Engine::Color::White());

    // Bought: the crate and the tap area that starts a cycle by hand.
    Engine::Node& active = Child(scene, node, "Active");
    view.activeContainer = &active;
    Engine::Node& tapArea = Child(scene, active, "TapArea");
    // This is the layer used for masks, not the sorting layer, though both are called "Field" in
    // this code. Changing one doesn't change the other.
    tapArea.SetLayer(Engine::LayerMask::NameToLayer("Field"));
    tapArea.AddComponent<Engine::TapBox>().SetSize(size);
    tapArea.AddComponent<Gameplay::Farm::FieldTapDetector>().field = &field;

    const Json& crateLayout = layout.at("crate");
    Engine::Node& crate = Child(scene, active, "Crate", Point(crateLayout.at("position"), -0.1f));
    auto& vegetableCase = crate.AddComponent<Gameplay::Farm::Case>();
    vegetableCase.field = &field;
    // Above the conveyor, whose belts slide in under the crate.
    vegetableCase.caseSpriteRenderer = &Sprite(crate, crateLayout.at("sprite").get<std::string>(),
                                               Size(crateLayout.at("size")), 150, "Boxes");
    const float vegetableSize = crateLayout.at("vegetableSize").get<float>();
    int slot = 0;
    for (const Json& point : crateLayout.at("vegetables")) {
        Engine::Node& vegetable = Child(scene, crate, "CrateVegetable" + std::to_string(slot), Point(point));
        // Each vegetable is drawn over the crate at 150 and over the one before it. The coins text
        // uses 160, so up to nine vegetables, 151 to 159, stay below it.
        vegetableCase.vegetablesRenderers.emplace_back(
            &Sprite(vegetable, "veg_carrot", {vegetableSize, vegetableSize}, 151 + slot, "Boxes"));
        ++slot;
    }
    Engine::Node& coins = Child(scene, crate, "Coins", Point(crateLayout.at("coinsPosition")));
    vegetableCase.coins = &Text(coins, 0.4f, 160, Engine::Color::White());
    // Text puts it in "Field", where its order would not be compared with the crate's, so it is
    // moved to the crate's layer.
    vegetableCase.coins->SetSortingLayerName("Boxes");
    field.vegetableCase = &vegetableCase;
    BuildCycle(scene, node, active, field, layout);
    // Above the tap area, which spans the whole plot.
    OpenUpgradesButtonScene::Build<Interface::Buttons::OpenFieldUpgradesButton>(
        active, layout.at("upgradeButton"), "Field", 40)
        .field = &field;
    // The first field's badge is the one the tutorial leads to first.
    ManagerBadgeScene::Build(active, layout.at("managerBadge"), field, true, number == 0);

    // Not bought: the buttons, and the ad counter that waits to the right until it slides in.
    Engine::Node& inactive = Child(scene, node, "Inactive");
    view.inactiveContainer = &inactive;
    // Uses the same namePosition as unlockedFieldName but hangs from Inactive, so it goes on and
    // off with that container.
    view.lockedFieldName = &Text(Child(scene, inactive, "LockedName", Point(layout.at("namePosition"))),
                                 0.45f, 30, Engine::Color::White());
    // The buttons have a container of their own beside AdContainer, so the view can move or hide
    // one without the other.
    Engine::Node& buttons = Child(scene, inactive, "Buttons");
    view.buttonsContainer = &buttons;
    Engine::TextRenderer* label = nullptr;
    auto& purchase = Button<Interface::Buttons::PurchaseButton>(scene, buttons, "PurchaseButton",
                                                                layout.at("coinButton"), label);
    purchase.upgradePriceText = label;
    purchase.purchaseOnly = true;
    view.purchaseButton = &purchase;
    auto& diamonds = Button<Interface::Buttons::ActionButton>(scene, buttons, "DiamondButton",
                                                              layout.at("diamondButton"), label);
    view.purchaseForHc = &diamonds;
    view.diamondCost = label;

    // Starts at the view's own hidden x and switched off; only the height comes from the layout.
    // The x is shared with FieldView so that both agree on where the slide begins.
    Engine::Node& ad =
        Child(scene, inactive, "AdContainer",
              {Gameplay::Farm::FieldView::kAdHiddenX, layout.at("adContainerY").get<float>(), 0.0f});
    ad.SetActive(false);
    view.adContainer = &ad;
    auto& adButton =
        Button<Interface::Buttons::RewardedButton>(scene, ad, "AdButton", layout.at("adButton"), label);
    view.adCounterButton = &adButton;
    view.adCounter = label;

    // Registered last, when its parts are wired. Build calls this in rising number order and later
    // uses the list index as the field number, so the order must be kept.
    references.fields.emplace_back(&field);
}

// Order 62 lies above the gate's bar at 55 and 56 and its buttons at 60 and 61.
Engine::TextRenderer& GateText(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                               const Json& layout, float fontSize) {
    return Text(Child(scene, parent, name, Point(layout.at("position"))), fontSize, 62,
                Engine::Color::White());
}

// The fence across the road in front of a field, with its two panels (before and after the coin payment)
// over the field, and the road that opens behind it.
void BuildGate(Engine::Scene& scene, Gameplay::Farm::Field& field, const Json& layout, int index) {
    Engine::Node& node = Child(scene, field.GetNode(), "ProgressGate");
    Engine::Node& road = Child(scene, field.GetNode(), "GatedRoad", Point(layout.at("road").at("position")));
    // Order -1 puts the road under the field's ground at 0. It is a child of the field and not of
    // the fence, so hiding the fence leaves it alone; it stays off until the gate opens it.
    Sprite(road, layout.at("road").at("sprite").get<std::string>(), Size(layout.at("road").at("size")), -1);
    road.SetActive(false);

    Engine::Node& fence = Child(scene, node, "Fence");
    // Order 45 covers what the field itself draws in this layer, up to its upgrade button at 40.
    // The fence and the sign follow at 50, and the panels above those.
    auto& background =
        Sprite(Child(scene, fence, "Background", Point(layout.at("background").at("position"))),
               layout.at("background").at("sprite").get<std::string>(),
               Size(layout.at("background").at("size")), 45);
    for (const char* part : {"fence", "sign"}) {
        const Json& piece = layout.at(part);
        Sprite(Child(scene, fence, part, Point(piece.at("position"))), piece.at("sprite").get<std::string>(),
               Size(piece.at("size")), 50);
    }

    Engine::Node& locked = Child(scene, fence, "Locked");
    // Only the key is set, on the same node as the text; no string is written here.
    GateText(scene, locked, "Title", layout.at("title"), 0.5f)
        .GetNode()
        .AddComponent<Interface::LocalizedText>()
        .key = layout.at("title").at("i2Key").get<std::string>();
    Engine::TextRenderer& required =
        GateText(scene, locked, "RequiredTime", layout.at("requiredTime"), 0.45f);
    Engine::TextRenderer* label = nullptr;
    auto& purchase = Button<Interface::Buttons::PurchaseButton>(scene, locked, "GatePurchaseButton",
                                                                layout.at("coinButton"), label);
    purchase.upgradePriceText = label;
    purchase.purchaseOnly = true;

    Engine::Node& running = Child(scene, fence, "Running");
    Engine::TextRenderer& left = GateText(scene, running, "TimeLeft", layout.at("timeLeft"), 0.5f);
    const Json& barLayout = layout.at("bar");
    const Engine::Vector2 barSize = Size(barLayout.at("size"));
    Engine::Node& bar = Child(scene, running, "Bar", Point(barLayout.at("position")));
    Sprite(bar, barLayout.at("track").get<std::string>(), barSize, 55);
    // An empty node at the bar's centre, handed to the gate as progressBar, while the fill sprite
    // beside it goes in as progressFill. The fill is built at the track's full size.
    Engine::Node& barPosition = Child(scene, bar, "Progress");
    auto& fill = Sprite(Child(scene, bar, "Fill"), barLayout.at("fill").get<std::string>(), barSize, 56);
    auto& diamonds = Button<Interface::Buttons::ActionButton>(scene, running, "GateDiamondButton",
                                                              layout.at("diamondButton"), label);
    // Kept under its own name because the next Button call points label at the ad button's text.
    Engine::TextRenderer* diamondsLabel = label;
    // Makes a <sprite=0> icon in the price come from the diamonds set.
    diamondsLabel->spriteSet = "diamonds";
    auto& ad = Button<Interface::Buttons::RewardedButton>(scene, running, "GateAdButton",
                                                          layout.at("adButton"), label);
    // The panels sit over the field's own buttons.
    for (auto* button : {&purchase.GetNode(), &diamonds.GetNode(), &ad.GetNode()}) {
        // Button gives order 20 and 21, which would leave these behind the gate's background at
        // 45. Both pointers are used without a check because Button puts a sprite on the node and
        // a label under it.
        button->GetComponent<Engine::SpriteRenderer>()->sortingOrder = 60;
        button->FindInChildren<Engine::TextRenderer>()->sortingOrder = 61;
    }

    // The component sits on the node above the fence, so gateObject can be switched off without
    // switching off the gate itself.
    auto& gate = node.AddComponent<Gameplay::Farm::FieldProgressGate>();
    // The gate's index is a number of its own from the layout and need not equal the number of the
    // field it guards.
    gate.index = index;
    gate.field = &field;
    gate.gateObject = &fence;
    gate.background = &background;
    gate.lockedContainer = &locked;
    gate.unlockedContainer = &running;
    gate.requiredTime = &required;
    gate.purchaseButton = &purchase;
    gate.timeLeft = &left;
    gate.progressBar = &barPosition;
    gate.progressFill = &fill;
    gate.diamondsButton = &diamonds;
    gate.diamondsPrice = diamondsLabel;
    gate.adButton = &ad;
    gate.adButtonTime = label;
    gate.gatedRoad.emplace_back(&road);
    // The gate starts in its locked state: the Locked panel stays on, the Running one waits.
    running.SetActive(false);
    // Set only for fields listed in the layout. Listing a field twice would build a second fence,
    // and field.gate would point to the later gate.
    field.hasProgressGate = true;
    field.gate = &gate;
}

}  // namespace

// Adds the store and the porters first, then the fields with their gates, and the tractor last.
void FarmScene::Build(const SceneParts& parts, Core::Modules::PoolModule& pools) {
    // The names bind by position, so they have to follow the order and number of the members of
    // SceneParts.
    const auto& [scene, contentFolder, references, errors] = parts;
    FarmStoreScene::Build(parts, pools);
    PortersScene::Build(parts);
    // The callback captures by reference, so it has to run before this method returns.
    LayoutJson::Build(contentFolder / "farm.json", errors, [&](const Json& document) {
        const Json& layout = document.at("fields");
        Engine::Node& farm = scene.CreateNode("Fields");
        // Set before the fields are built, so the pool has its template by the time a field
        // exists.
        pools.vegetables.nodeTemplate = VegetableTemplate(layout.at("vegetable"));
        const int count = layout.at("count").get<int>();
        for (int number = 0; number < count; ++number) {
            BuildField(scene, farm, layout, number, references);
        }
        const Json& gates = document.at("gates");
        for (const Json& guarded : gates.at("guarded")) {
            const auto number = guarded.at("field").get<std::size_t>();
            // A field number beyond the list is skipped without an error. With 5 fields, 4 gets
            // its gate and 5 gets none, so lowering the count doesn't break the gate list.
            if (number < references.fields.size()) {
                BuildGate(scene, *references.fields[number].Get(), gates, guarded.at("index").get<int>());
            }
        }
    });
    // Comes after the callback, when references.fields holds the fields, each with its parking
    // point.
    TractorScene::Build(parts);
}

}  // namespace Scenes
