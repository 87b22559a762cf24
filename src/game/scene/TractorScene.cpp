/*
 * Turns a JSON layout into the tractor's node tree and hands its parts to the tractor component.
 * Build passes a callback to LayoutJson::Build. BuildTractor then creates the root node with its
 * tap area and component, hangs the sprites, coin text and progress bar below it, and stores
 * pointers to the parts the component works with. The finished root goes into the reference module
 * last, once those pointers are set.
 */
#include "game/scene/TractorScene.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/tractor/Tractor.h"
#include "game/scene/LayoutJson.h"

namespace Scenes {
namespace {

using LayoutJson::Json;
using LayoutJson::Point;
using LayoutJson::Size;
using LayoutJson::SpritePart;

constexpr const char* kSortingLayer = "Characters";

// Adds an empty node for parts that are more than one sprite. The position is local to the parent,
// so these parts follow the tractor's root wherever it moves.
Engine::Node& Child(Engine::Scene& scene, Engine::Node& parent, const std::string& name, const Json& layout) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(Point(layout.at("position")));
    return node;
}

// All five names are read with at(), so each look in the layout has to list every one, even where
// both looks share a sprite.
Gameplay::Farm::TractorSprites Look(const Json& json) {
    Gameplay::Farm::TractorSprites look;
    look.front = json.at("front").get<std::string>();
    look.back = json.at("back").get<std::string>();
    look.farmerBody = json.at("farmerBody").get<std::string>();
    look.farmerHead = json.at("farmerHead").get<std::string>();
    look.farmerHead2 = json.at("farmerHead2").get<std::string>();
    return look;
}

void BuildTractor(Engine::Scene& scene, const Json& layout, Core::Modules::ReferenceModule& references) {
    Engine::Node& node = scene.CreateNode("Tractor");
    node.SetPosition(Point(layout.at("position")));
    node.AddComponent<Engine::TapBox>().SetSize(Size(layout.at("tapSize")));
    auto& tractor = node.AddComponent<Gameplay::Farm::Tractor>();
    // The index is the premium flag: false holds the normal look and true the premium one.
    tractor.sprites[false] = Look(layout.at("sprites").at("normal"));
    tractor.sprites[true] = Look(layout.at("sprites").at("premium"));

    const Json& parts = layout.at("parts");
    // Decoration with no pointer kept in the component. Each entry's key becomes its node's name,
    // so parts can be added to the layout without a change here.
    for (const auto& [name, part] : parts.at("static").items()) {
        SpritePart(scene, node, name, part, kSortingLayer);
    }
    tractor.backRenderer = &SpritePart(scene, node, "Back", parts.at("back"), kSortingLayer);
    tractor.frontRenderer = &SpritePart(scene, node, "Front", parts.at("front"), kSortingLayer);
    tractor.driverBodyRenderer =
        &SpritePart(scene, node, "DriverBody", parts.at("driverBody"), kSortingLayer);
    tractor.driverHeadRenderer =
        &SpritePart(scene, node, "DriverHead", parts.at("driverHead"), kSortingLayer);
    tractor.driverEmoji = &SpritePart(scene, node, "DriverEmoji", parts.at("emoji"), kSortingLayer);

    const Json& coinsLayout = parts.at("coins");
    Engine::Node& coins = Child(scene, node, "Coins", coinsLayout);
    auto& text = coins.AddComponent<Engine::TextRenderer>("<sprite=0>0");
    text.fontSize = coinsLayout.at("fontSize").get<float>();
    text.SetSortingLayerName(kSortingLayer);
    text.sortingOrder = coinsLayout.at("order").get<int>();
    tractor.coinsDisplay = &text;

    // The bar slides out of sight under the frame's cap, which stands where an empty bar rests.
    const Json& barLayout = parts.at("bar");
    Engine::Node& frame = Child(scene, node, "BarFrame", barLayout);
    const float scale = barLayout.at("scale").get<float>();
    // The scale reaches the window, bar and cap together because all three are children of the
    // frame, so their layout values are in the frame's unscaled units.
    frame.SetLocalScale({scale, scale, 1.0f});
    SpritePart(scene, frame, "Window", barLayout.at("window"), kSortingLayer);
    tractor.progressBar = &SpritePart(scene, frame, "Bar", barLayout.at("bar"), kSortingLayer);
    SpritePart(scene, frame, "Cap", barLayout.at("cap"), kSortingLayer);

    // The module receives the node, not the component.
    references.tractor = &node;
}

}  // namespace

void TractorScene::Build(const SceneParts& parts) {
    const auto& [scene, contentFolder, references, errors] = parts;
    // The callback holds the members of parts by reference, so it must run while parts is alive.
    LayoutJson::Build(contentFolder / "tractor.json", errors,
                      [&](const Json& layout) { BuildTractor(scene, layout, references); });
}

}  // namespace Scenes
