/*
 * Reads the porter layout and turns each entry of its "porters" list into a worker node under one
 * row. A node gets its tap area, animator and Worker component first, then two child containers,
 * for the active and the locked look, whose pointers the worker keeps. Finished nodes are appended
 * to the reference module's workers. The sizes, animations and pictures are shared by all porters;
 * just the position differs.
 */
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
using LayoutJson::SpritePart;

constexpr const char* kSortingLayer = "Characters";

void BuildPorters(Engine::Scene& scene, const Json& layout, Core::Modules::ReferenceModule& references) {
    Engine::Node& row = scene.CreateNode("Porters");
    // Looked up once for the whole row; with no conveyor in the reference module the workers get a
    // null pointer.
    Gameplay::Farm::BoxConveyor* conveyor =
        references.boxConveyor ? references.boxConveyor->GetComponent<Gameplay::Farm::BoxConveyor>()
                               : nullptr;
    int index = 0;
    for (const Json& position : layout.at("porters")) {
        Engine::Node& node = scene.CreateNode("Porter" + std::to_string(index), &row);
        node.SetLocalPosition(Point(position));
        node.AddComponent<Engine::TapBox>().SetSize(Size(layout.at("tapSize")));
        auto& animator = node.AddComponent<Engine::Animator>();
        // State names come from the layout's keys, so a state can be added there without a change
        // here.
        for (const auto& [state, seconds] : layout.at("animations").items()) {
            animator.AddState(state, seconds.get<float>());
        }
        auto& worker = node.AddComponent<Gameplay::Farm::Worker>();
        worker.index = index;
        worker.conveyor = conveyor;
        worker.animator = &animator;

        Engine::Node& active = scene.CreateNode("Active", &node);
        // Both containers start inactive, so a porter shows neither look until something turns one
        // on.
        active.SetActive(false);
        SpritePart(scene, active, "Body", layout.at("body"), kSortingLayer);
        SpritePart(scene, active, "Head", layout.at("head"), kSortingLayer);
        worker.emoji = &SpritePart(scene, active, "Emoji", layout.at("emoji"), kSortingLayer);
        worker.activeContainer = &active;

        Engine::Node& locked = scene.CreateNode("Locked", &node);
        locked.SetActive(false);
        SpritePart(scene, locked, "ForHire", layout.at("locked"), kSortingLayer);
        worker.lockedContainer = &locked;

        // Appended in layout order, so worker.index matches the place in this list as long as the
        // list was empty before.
        references.workers.emplace_back(&node);
        ++index;
    }
}

}  // namespace

void PortersScene::Build(const SceneParts& parts) {
    const auto& [scene, contentFolder, references, errors] = parts;
    LayoutJson::Build(contentFolder / "porters.json", errors,
                      [&](const Json& layout) { BuildPorters(scene, layout, references); });
}

}  // namespace Scenes
