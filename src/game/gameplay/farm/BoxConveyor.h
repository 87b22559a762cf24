#pragma once

#include <cstddef>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/IResettableState.h"

namespace Gameplay::Farm {

class Carton;

// The belt that carries the cartons from the loader to the porters and the truck, and the list of the
// cartons riding it.
class BoxConveyor : public Engine::Component, public Core::IResettableState {
public:
    // World x past which the front segment goes round to the back.
    static constexpr float DisappearX = 9.5f;
    static constexpr float kSegmentSpacing = 3.95f;

    // Front (rightmost) first.
    std::vector<Engine::Ref<Engine::Node>> beltObjects;
    // In spawn order.
    std::vector<Engine::Ref<Carton>> cases;
    // World x where the cartons stop at the belt's end.
    float beltLimitation = 0.0f;

    // Belt units per second: the configured speed times the porters booster.
    float Speed() const;

    void ResetPools() override;

    bool WantsFrame() const override { return true; }

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;

private:
    // A carton of the belt with its world x as this frame's moves left it.
    struct Rider {
        Carton* carton;
        float x;
    };

    void MoveCartons(Engine::Vector3 step);
    // Carton::CanTraverse over the riders' x, for a carton riding this belt.
    bool CanTraverse(std::size_t rider) const;

    Engine::Subscription _stateReset;
    // Rebuilt each frame; a member so that its storage is kept.
    std::vector<Rider> _riders;
};

}  // namespace Gameplay::Farm
