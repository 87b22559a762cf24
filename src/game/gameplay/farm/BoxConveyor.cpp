#include "game/gameplay/farm/BoxConveyor.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/gameplay/farm/Carton.h"

namespace Gameplay::Farm {

void BoxConveyor::OnCreate() {
    _stateReset = Core::Game::OnStateReset.Subscribe([this] { ResetPools(); });
}

float BoxConveyor::Speed() const {
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    const auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    const float speed = config != nullptr ? config->boxConveyorSpeed : 0.0f;
    return boosters != nullptr ? speed * boosters->CurrentPortersBooster() : speed;
}

void BoxConveyor::OnFrame(float dt) {
    if (!SDK::RemoteConfig::IsGameReady()) {
        return;
    }
    const Engine::Vector3 step{Speed() * dt, 0.0f, 0.0f};
    for (const auto& segment : beltObjects) {
        if (Engine::Node* node = segment.Get()) {
            node->SetPosition(node->Position() + step);
        }
    }
    cases.erase(std::remove_if(cases.begin(), cases.end(),
                               [](const Engine::Ref<Carton>& carton) { return carton.Get() == nullptr; }),
                cases.end());
    // Front first, so a carton sees where the one ahead of it already stands this frame.
    for (const auto& ref : cases) {
        Carton* carton = ref.Get();
        if (carton->CanTraverse()) {
            carton->GetNode().SetPosition(carton->GetNode().Position() + step);
        }
    }
    if (beltObjects.size() < 2) {
        return;
    }
    Engine::Node* front = beltObjects.front().Get();
    Engine::Node* last = beltObjects.back().Get();
    if (front != nullptr && last != nullptr && front->Position().x > DisappearX) {
        front->SetPosition(last->Position() - Engine::Vector3{kSegmentSpacing, 0.0f, 0.0f});
        std::rotate(beltObjects.begin(), beltObjects.begin() + 1, beltObjects.end());
    }
}

void BoxConveyor::ResetPools() {
    // The pool reset destroys the carton objects themselves.
    cases.clear();
}

}  // namespace Gameplay::Farm
