/*
 * Builds the store building, the box conveyor, the carton loader and the truck road from one
 * layout document, and leaves the pools two functions that make cartons and trucks later. Each
 * part gets a root node with a gameplay component, and that node is entered in the reference
 * module, where later scene code such as FarmTutorialScene looks it up. The conveyor has to exist
 * before the loader, because the loader's component keeps a pointer to it. Placement comes from
 * the layout, while layers and sorting orders are fixed in the code.
 */
#include "game/scene/FarmStoreScene.h"

#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/CartonsSpawn.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/gameplay/farm/Truck.h"
#include "game/interface/buttons/OpenFarmUpgradesButton.h"
#include "game/scene/LayoutJson.h"
#include "game/scene/ManagerBadgeScene.h"
#include "game/scene/OpenUpgradesButtonScene.h"

namespace Scenes {
namespace {

using LayoutJson::Json;
using LayoutJson::Point;
using LayoutJson::Size;

// The position is relative to the parent, so moving a root in the layout moves its whole part.
// Without a position the child sits at the parent's origin.
Engine::Node& Child(Engine::Scene& scene, Engine::Node* parent, const std::string& name,
                    Engine::Vector3 position = {}) {
    Engine::Node& node = scene.CreateNode(name, parent);
    node.SetLocalPosition(position);
    return node;
}

Engine::SpriteRenderer& Sprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size,
                               const char* layer, int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName(layer);
    renderer.sortingOrder = order;
    return renderer;
}

// A sprite on a child of its own, placed as the layout says.
Engine::SpriteRenderer& Piece(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                              const Json& layout, const char* layer, int order) {
    Engine::Node& node = Child(scene, &parent, name, Point(layout.at("position")));
    return Sprite(node, layout.at("sprite").get<std::string>(), Size(layout.at("size")), layer, order);
}

void BuildStore(Engine::Scene& scene, const Json& layout, Core::Modules::ReferenceModule& references) {
    Engine::Node& node = scene.CreateNode("Farm");
    node.SetPosition(Point(layout.at("position")));
    Sprite(Child(scene, &node, "Building"), layout.at("sprite").get<std::string>(), Size(layout.at("size")),
           "Field", 30);
    // The badge builder below takes this component as an argument, so it has to be added first.
    // FarmTutorialScene finds the component on the node kept in references.farm, and searches that
    // node's children for the upgrade button and the badge.
    auto& farm = node.AddComponent<Gameplay::Farm::Farm>();
    Engine::Node& coins = Child(scene, &node, "Coins", Point(layout.at("coinsPosition")));
    auto& text = coins.AddComponent<Engine::TextRenderer>();
    text.fontSize = layout.at("coinsFontSize").get<float>();
    text.SetSortingLayerName("Field");
    // The text at 40 and the upgrade button at 45 share the layer of the building at 30, so their
    // orders have to stay above it.
    text.sortingOrder = 40;
    farm.coinsDisplay = &text;
    references.farm = &node;
    OpenUpgradesButtonScene::Build<Interface::Buttons::OpenFarmUpgradesButton>(
        node, layout.at("upgradeButton"), "Field", 45);
    ManagerBadgeScene::Build(node, layout.at("managerBadge"), farm, false, false);
}

// The belt runs on the background, under the garage, the store and the dock, so its segments can come
// round at the back and run on past the stop unseen.
Gameplay::Farm::BoxConveyor& BuildConveyor(Engine::Scene& scene, const Json& layout,
                                           Core::Modules::ReferenceModule& references) {
    Engine::Node& node = scene.CreateNode("BoxConveyor");
    node.SetPosition(Point(layout.at("position")));
    auto& conveyor = node.AddComponent<Gameplay::Farm::BoxConveyor>();
    const Engine::Vector2 size = Size(layout.at("segmentSize"));
    const int slats = layout.at("slats").get<int>();
    const float slatWidth = layout.at("slatWidth").get<float>();
    int index = 0;
    // Each entry is the x offset of one segment from the conveyor's node. The belt receives the
    // segments in the order of the layout.
    for (const Json& x : layout.at("segments")) {
        Engine::Node& segment =
            Child(scene, &node, "Segment" + std::to_string(index++), {x.get<float>(), 0, 0});
        Sprite(segment, layout.at("segmentSprite").get<std::string>(), size, "Background", 1);
        for (int slat = 0; slat < slats; ++slat) {
            // Splits the segment into equal shares and puts a slat at the middle of each, measured
            // from the segment's centre. With 4 slats on a segment 2 wide the offsets are -0.75,
            // -0.25, 0.25 and 0.75. With no slats the loop does not run, so nothing is divided by
            // zero.
            const float offset =
                size.x * ((static_cast<float>(slat) + 0.5f) / static_cast<float>(slats) - 0.5f);
            Sprite(Child(scene, &segment, "Slat", {offset, 0, 0}), layout.at("slatSprite").get<std::string>(),
                   {slatWidth, size.y}, "Background", 1);
        }
        conveyor.beltObjects.emplace_back(&segment);
    }
    conveyor.beltLimitation = layout.at("beltLimitation").get<float>();
    // The stopper at 5 and the dock at 4 share the layer of the truck's body and cab at 2, so a
    // truck passes beneath both.
    Piece(scene, node, "Stopper", layout.at("stopper"), "Field", 5);
    Piece(scene, node, "Dock", layout.at("dock"), "Field", 4);
    references.boxConveyor = &node;
    return conveyor;
}

void BuildLoader(Engine::Scene& scene, const Json& layout, Gameplay::Farm::BoxConveyor& conveyor,
                 Core::Modules::ReferenceModule& references) {
    Engine::Node& node = scene.CreateNode("CartonsSpawn");
    node.SetPosition(Point(layout.at("position")));
    Engine::Node& machine = Child(scene, &node, "Machine");
    Sprite(machine, layout.at("sprite").get<std::string>(), Size(layout.at("size")), "Field", 31);
    auto& animator = machine.AddComponent<Engine::Animator>();
    animator.AddState("Work", 1.0f);
    auto& spawn = node.AddComponent<Gameplay::Farm::CartonsSpawn>();
    spawn.cartonSpawnPoint = &Child(scene, &node, "SpawnPoint", Point(layout.at("spawnPoint")));
    Engine::Node& particles = Child(scene, &node, "MoneyParticlePoint");
    // Unlike the spawn point, this one is set in scene coordinates. With the loader at (3, 5), a
    // spawn point of (1, 0) lands at (4, 5), but a particle point of (1, 0) stays at (1, 0).
    particles.SetPosition(Point(layout.at("moneyParticlePoint")));
    spawn.moneyParticleTransform = &particles;
    spawn.engineAnimator = &animator;
    spawn.conveyor = &conveyor;
    references.cartonsSpawn = &node;
}

// Built inactive: the pool wakes it with its references in place.
Engine::Scene::NodeTemplate CartonTemplate(const Json& layout) {
    // The function holds its own copy of the layout, because the pool may call it after the
    // document has gone. A captured reference would dangle by then. The keys are looked up on each
    // call, not while the scene is built.
    return [layout](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("Carton", parent);
        node.SetActive(false);
        auto& shadow =
            Sprite(Child(scene, &node, "Shadow", Point(layout.at("shadowOffset"))),
                   layout.at("shadowSprite").get<std::string>(), Size(layout.at("shadowSize")), "Boxes", 0);
        Engine::Node& boxAnchor = Child(scene, &node, "BoxAnchor", Point(layout.at("boxOffset")));
        auto& box = Sprite(Child(scene, &boxAnchor, "Box"), layout.at("boxSprite").get<std::string>(),
                           Size(layout.at("boxSize")), "Boxes", 0);
        node.AddComponent<Engine::TapBox>().SetSize(Size(layout.at("colliderSize")));
        auto& animator = node.AddComponent<Engine::Animator>();
        // The state names come from the Carton class, so the animator and the component cannot
        // drift apart when a name changes.
        animator.AddState(Gameplay::Farm::Carton::Idle, 1.0f);
        animator.AddState(Gameplay::Farm::Carton::Jump, 0.4f);
        auto& carton = node.AddComponent<Gameplay::Farm::Carton>();
        carton.boxRenderer = &box;
        carton.shadowRenderer = &shadow;
        return node;
    };
}

Engine::Scene::NodeTemplate TruckTemplate(const Json& layout) {
    return [layout](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("Truck", parent);
        // Inactive before the Truck component is added, as with the carton, so the truck does not
        // start without its renderer and load points.
        node.SetActive(false);
        auto& body = Sprite(Child(scene, &node, "Body"), "", Size(layout.at("bodySize")), "Field", 2);
        Piece(scene, node, "Cab", layout.at("cab"), "Field", 2);
        auto& truck = node.AddComponent<Gameplay::Farm::Truck>();
        truck.spriteRenderer = &body;
        int index = 0;
        // The order of the points in the layout becomes their index in the truck's list, so
        // reordering them there changes which point is first.
        for (const Json& point : layout.at("loadPoints")) {
            truck.loadPoints.emplace_back(
                &Child(scene, &node, "LoadPoint" + std::to_string(index++), Point(point)));
        }
        return node;
    };
}

}  // namespace

void FarmStoreScene::Build(const SceneParts& parts, Core::Modules::PoolModule& pools) {
    const auto& [scene, contentFolder, references, errors] = parts;
    LayoutJson::Build(contentFolder / "farm_store.json", errors, [&](const Json& document) {
        BuildStore(scene, document.at("store"), references);
        // The returned component goes straight to the loader, which is why these two calls cannot
        // be swapped.
        auto& conveyor = BuildConveyor(scene, document.at("conveyor"), references);
        BuildLoader(scene, document.at("loader"), conveyor, references);
        const Json& trucks = document.at("trucks");
        Engine::Node& road = scene.CreateNode("FarmTrucksManager");
        road.SetPosition(Point(trucks.at("position")));
        road.AddComponent<Gameplay::Farm::FarmTrucksManager>();
        references.farmTrucksManager = &road;
        pools.cartons.nodeTemplate = CartonTemplate(document.at("carton"));
        // The trucks section serves twice: its position places the road above, and the template
        // copies the section for the body, the cab and the load points.
        pools.trucks.nodeTemplate = TruckTemplate(trucks);
    });
}

}  // namespace Scenes
