#pragma once

#include <deque>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/scheduler/Routine.h"
#include "game/gameplay/farm/field/states/FieldState.h"

namespace Gameplay::Farm {
class Vegetable;
}

namespace Gameplay::Farm::States {

// Harvests the grown vegetables: a manager spreads them over the state's length, automatic harvesting takes
// one every tenth of a second, and otherwise the player swipes them while the state looks on.
class CollectingState : public FieldState {
public:
    static constexpr double kPollSeconds = 0.1;

    using FieldState::FieldState;

    float Duration() const override { return 8.0f; }
    const char* AnimationTrigger() const override { return "Collecting"; }
    void OnEnable() override;

    // Seconds between a manager's harvests at a multiplier of 1, the first at once; none for one vegetable.
    static double TimePerSeed(float duration, std::size_t vegetables) {
        return vegetables > 1 ? duration / static_cast<double>(vegetables - 1) : 0.0;
    }

private:
    // The state is held by the routine's frame, so a cycle restarted from inside the loop cannot free it.
    static Engine::Routine Collect(std::shared_ptr<CollectingState> self);

    std::deque<Engine::Ref<Vegetable>> _vegetablesToCollect;
};

}  // namespace Gameplay::Farm::States
