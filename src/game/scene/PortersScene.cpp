#include "game/scene/PortersScene.h"

#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/Worker.h"
#include "game/scene/LayoutJson.h"

namespace Scenes {
namespace {

using LayoutJson::Json;
using LayoutJson::Point;
using LayoutJson::Size;

constexpr const char* kSortingLayer = "Characters";

Engine::SpriteRenderer& Part(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                             const Json& layout) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(Point(layout.at("position")));
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(layout.value("sprite", std::string()));
    renderer.size = {layout.at("size").at(0).get<float>(), layout.at("size").at(1).get<float>()};
    renderer.SetSortingLayerName(kSortingLayer);
    renderer.sortingOrder = layout.at("order").get<int>();
    return renderer;
}

void BuildPorters(Engine::Scene& scene, const Json& layout, Core::Modules::ReferenceModule& references) {
    Engine::Node& row = scene.CreateNode("Porters");
    Gameplay::Farm::BoxConveyor* conveyor =
        references.boxConveyor ? references.boxConveyor->GetComponent<Gameplay::Farm::BoxConveyor>()
                               : nullptr;
    int index = 0;
    for (const Json& position : layout.at("porters")) {
        Engine::Node& node = scene.CreateNode("Porter" + std::to_string(index), &row);
        node.SetLocalPosition(Point(position));
        node.AddComponent<Engine::TapBox>().SetSize(
            {layout.at("tapSize").at(0).get<float>(), layout.at("tapSize").at(1).get<float>()});
        auto& animator = node.AddComponent<Engine::Animator>();
        for (const auto& [state, seconds] : layout.at("animations").items()) {
            animator.AddState(state, seconds.get<float>());
        }
        auto& worker = node.AddComponent<Gameplay::Farm::Worker>();
        worker.index = index;
        worker.conveyor = conveyor;
        worker.animator = &animator;

        Engine::Node& active = scene.CreateNode("Active", &node);
        active.SetActive(false);
        Part(scene, active, "Body", layout.at("body"));
        Part(scene, active, "Head", layout.at("head"));
        worker.emoji = &Part(scene, active, "Emoji", layout.at("emoji"));
        worker.activeContainer = &active;

        Engine::Node& locked = scene.CreateNode("Locked", &node);
        locked.SetActive(false);
        Part(scene, locked, "ForHire", layout.at("locked"));
        worker.lockedContainer = &locked;

        references.workers.emplace_back(&node);
        ++index;
    }
}

}  // namespace

void PortersScene::Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                         Core::Modules::ReferenceModule& references, std::vector<std::string>& errors) {
    LayoutJson::Build(contentFolder / "porters.json", errors,
                      [&](const Json& layout) { BuildPorters(scene, layout, references); });
}

}  // namespace Scenes
