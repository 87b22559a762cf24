#include "game/scene/FarmScene.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/scene/FarmStoreScene.h"
#include "game/scene/TractorScene.h"

namespace Scenes {
namespace {

using Json = nlohmann::ordered_json;

Engine::Vector3 Point(const Json& value, float z = 0.0f) {
    return {value.at(0).get<float>(), value.at(1).get<float>(), z};
}

Engine::Vector2 Size(const Json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>()};
}

Engine::Node& Child(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                    Engine::Vector3 position = {}) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(position);
    return node;
}

Engine::SpriteRenderer& Sprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size,
                               int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName("Field");
    renderer.sortingOrder = order;
    return renderer;
}

Engine::TextRenderer& Text(Engine::Node& node, float fontSize, int order, Engine::Color color) {
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = fontSize;
    text.color = color;
    text.SetSortingLayerName("Field");
    text.sortingOrder = order;
    return text;
}

template <class T>
T& Button(Engine::Scene& scene, Engine::Node& parent, const std::string& name, const Json& layout,
          Engine::TextRenderer*& label) {
    Engine::Node& node = Child(scene, parent, name, Point(layout.at("position")));
    const Engine::Vector2 size = Size(layout.at("size"));
    Sprite(node, layout.at("sprite").get<std::string>(), size, 20);
    node.AddComponent<Engine::BoxCollider2D>().SetSize(size);
    label = &Text(Child(scene, node, name + "Label"), 0.42f, 21, Engine::Color(0.16f, 0.2f, 0.3f, 1.0f));
    return node.AddComponent<T>();
}

void BuildField(Engine::Scene& scene, Engine::Node& farm, const Json& layout, int number,
                Core::Modules::ReferenceModule& references) {
    const Engine::Vector3 first =
        Point(layout.at("firstPosition"), layout.at("firstPosition").at(2).get<float>());
    const float spacing = layout.at("spacing").get<float>();
    const Engine::Vector2 size = Size(layout.at("size"));
    Engine::Node& node = Child(scene, farm, "Field" + std::to_string(number),
                               {first.x, first.y - spacing * static_cast<float>(number), first.z});
    auto& field = node.AddComponent<Gameplay::Farm::Field>();
    field.number = number;
    field.tractorParkingPosition = &Child(scene, node, "ParkingPoint", Point(layout.at("parkingOffset")));

    auto& view = node.AddComponent<Gameplay::Farm::FieldView>();
    Engine::Node& ground = Child(scene, node, "Ground");
    view.spriteRenderer = &Sprite(ground, "field_soil_meadow", size, 0);

    Engine::Node& locked = Child(scene, node, "Locked");
    Sprite(locked, layout.at("lockedSprite").get<std::string>(), size, 1);
    view.lockedSprite = &locked;

    Engine::Node& name = Child(scene, node, "Name", Point(layout.at("namePosition")));
    view.unlockedFieldName = &Text(name, 0.45f, 30, Engine::Color::White());

    // Bought: the crate and the tap area that starts a cycle by hand.
    Engine::Node& active = Child(scene, node, "Active");
    view.activeContainer = &active;
    Engine::Node& tapArea = Child(scene, active, "TapArea");
    tapArea.AddComponent<Engine::BoxCollider2D>().SetSize(size);
    tapArea.AddComponent<Gameplay::Farm::FieldTapDetector>().field = &field;

    const Json& crateLayout = layout.at("crate");
    Engine::Node& crate = Child(scene, active, "Crate", Point(crateLayout.at("position"), -0.1f));
    auto& vegetableCase = crate.AddComponent<Gameplay::Farm::Case>();
    vegetableCase.field = &field;
    vegetableCase.caseSpriteRenderer =
        &Sprite(crate, crateLayout.at("sprite").get<std::string>(), Size(crateLayout.at("size")), 10);
    const float vegetableSize = crateLayout.at("vegetableSize").get<float>();
    int slot = 0;
    for (const Json& point : crateLayout.at("vegetables")) {
        Engine::Node& vegetable = Child(scene, crate, "CrateVegetable" + std::to_string(slot), Point(point));
        vegetableCase.vegetablesRenderers.emplace_back(
            &Sprite(vegetable, "veg_carrot", {vegetableSize, vegetableSize}, 11 + slot));
        ++slot;
    }
    Engine::Node& coins = Child(scene, crate, "Coins", Point(crateLayout.at("coinsPosition")));
    vegetableCase.coins = &Text(coins, 0.4f, 12, Engine::Color::White());
    field.vegetableCase = &vegetableCase;

    // Not bought: the buttons, and the ad counter that waits to the right until it slides in.
    Engine::Node& inactive = Child(scene, node, "Inactive");
    view.inactiveContainer = &inactive;
    view.lockedFieldName = &Text(Child(scene, inactive, "LockedName", Point(layout.at("namePosition"))),
                                 0.45f, 30, Engine::Color::White());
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

    Engine::Node& ad =
        Child(scene, inactive, "AdContainer",
              {Gameplay::Farm::FieldView::kAdHiddenX, layout.at("adContainerY").get<float>(), 0.0f});
    ad.SetActive(false);
    view.adContainer = &ad;
    auto& adButton =
        Button<Interface::Buttons::RewardedButton>(scene, ad, "AdButton", layout.at("adButton"), label);
    view.adCounterButton = &adButton;
    view.adCounter = label;

    references.fields.emplace_back(&field);
}

}  // namespace

void FarmScene::Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                      Core::Modules::ReferenceModule& references, Core::Modules::PoolModule& pools,
                      std::vector<std::string>& errors) {
    FarmStoreScene::Build(scene, contentFolder, references, pools, errors);
    const std::filesystem::path path = contentFolder / "farm.json";
    std::ifstream in(path);
    Json document;
    try {
        document = Json::parse(in);
        const Json& layout = document.at("fields");
        Engine::Node& farm = scene.CreateNode("Fields");
        const int count = layout.at("count").get<int>();
        for (int number = 0; number < count; ++number) {
            BuildField(scene, farm, layout, number, references);
        }
    } catch (const std::exception& error) {
        errors.push_back(path.string() + ": " + error.what());
    }
    TractorScene::Build(scene, contentFolder, references, errors);
}

}  // namespace Scenes
