#pragma once

#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/core/Game.h"
#include "game/gameplay/farm/field/Field.h"

namespace Core::Modules {

// The scene objects that modules and screens reach without owning them.
class ReferenceModule {
public:
    static constexpr const char* kModuleName = "ReferenceModule";

    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::Camera> scrollCamera;
    Engine::Ref<Engine::Camera> cityCamera;
    Engine::Ref<Engine::Node> tractor;
    Engine::Ref<Engine::Node> farm;
    std::vector<Engine::Ref<Engine::Node>> workers;
    Engine::Ref<Engine::Node> cartonsSpawn;
    Engine::Ref<Engine::Node> boxConveyor;
    Engine::Ref<Engine::Node> farmTrucksManager;
    Engine::Ref<Engine::Node> cityManager;
    Engine::Ref<Engine::Node> coinsEffectTarget;
    Engine::Ref<Engine::Node> diamondsEffectTarget;
    Engine::Ref<Engine::Node> dollarsEffectTarget;
    Engine::Ref<Engine::SpriteRenderer> tractorGarage;
    Engine::Ref<Engine::SpriteRenderer> farmTopBar;
    Engine::Ref<Engine::SpriteRenderer> topBackground;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> grounds;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> trees;
    std::vector<Engine::Ref<Gameplay::Farm::Field>> fields;
    Engine::Ref<Engine::Node> remoteConfig;

    // The component T on one of the nodes above, or null while the module, the node or the component is
    // missing.
    template <class T>
    static T* ComponentOn(Engine::Ref<Engine::Node> ReferenceModule::*node) {
        const ReferenceModule* references = Core::Game::References();
        Engine::Node* found = references != nullptr ? (references->*node).Get() : nullptr;
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }
};

}  // namespace Core::Modules
