#include "game/gameplay/farm/BoxConveyor.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/gameplay/farm/Carton.h"

namespace Gameplay::Farm {
namespace {

// Node::Position's own sums, read without refreshing the node: a segment or carton the belt moves every frame
// then stays stale between moves, so a move need not mark its subtree again each time. Inline: called for
// every segment and carton every frame.
inline Engine::Vector3 WorldOf(const Engine::Node& node) {
    const Engine::Node* parent = node.Parent();
    return parent != nullptr ? parent->WorldMatrix().MultiplyPoint(node.LocalPosition())
                             : node.LocalPosition();
}

inline float WorldX(const Engine::Node& node) {
    return WorldOf(node).x;
}

// Node::SetPosition(node.Position() + step), the same float operations in the same order.
inline void MoveBy(Engine::Node& node, Engine::Vector3 step) {
    const Engine::Vector3 world = WorldOf(node) + step;
    const Engine::Node* parent = node.Parent();
    node.SetLocalPosition(parent != nullptr ? parent->WorldToLocalMatrix().MultiplyPoint(world) : world);
}

}  // namespace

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
            MoveBy(*node, step);
        }
    }
    cases.erase(std::remove_if(cases.begin(), cases.end(),
                               [](const Engine::Ref<Carton>& carton) { return carton.Get() == nullptr; }),
                cases.end());
    MoveCartons(step);
    if (beltObjects.size() < 2) {
        return;
    }
    Engine::Node* front = beltObjects.front().Get();
    Engine::Node* last = beltObjects.back().Get();
    if (front != nullptr && last != nullptr && WorldX(*front) > DisappearX) {
        front->SetPosition(last->Position() - Engine::Vector3{kSegmentSpacing, 0.0f, 0.0f});
        std::rotate(beltObjects.begin(), beltObjects.begin() + 1, beltObjects.end());
    }
}

void BoxConveyor::MoveCartons(Engine::Vector3 step) {
    // Each carton asks where every other one stands: read each position once, and again only after a move.
    _riders.clear();
    for (const auto& ref : cases) {
        Carton* carton = ref.Get();
        _riders.push_back({carton, WorldX(carton->GetNode())});
    }
    // Front first, so a carton sees where the one ahead of it already stands this frame.
    for (std::size_t i = 0; i < _riders.size(); ++i) {
        Carton* carton = _riders[i].carton;
        const bool free = carton->parent.Get() == this ? CanTraverse(i) : carton->CanTraverse();
        if (free) {
            Engine::Node& node = carton->GetNode();
            MoveBy(node, step);
            _riders[i].x = WorldX(node);
        }
    }
}

bool BoxConveyor::CanTraverse(std::size_t rider) const {
    const float x = _riders[rider].x;
    if (x >= beltLimitation - Carton::kStopDistance) {
        return false;
    }
    // The carton itself never counts: its x is not below its own x.
    const float reach = x + Carton::kMinGap;
    for (const Rider& other : _riders) {
        if (x < other.x && other.x < reach) {
            return false;
        }
    }
    return true;
}

void BoxConveyor::ResetPools() {
    // The pool reset destroys the carton objects themselves.
    cases.clear();
}

}  // namespace Gameplay::Farm
