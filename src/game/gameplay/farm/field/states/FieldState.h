#pragma once

#include <memory>

#include "engine/scene/Ref.h"

namespace Gameplay::Farm {
class Field;
}

namespace Gameplay::Farm::States {

class FieldStateMachine;

// One step of a field's cycle: it knows its length, the farmer's animation and its speed, and moves the
// cycle on when it is done.
class FieldState : public std::enable_shared_from_this<FieldState> {
public:
    explicit FieldState(FieldStateMachine& stateMachine);
    virtual ~FieldState() = default;
    FieldState(const FieldState&) = delete;
    FieldState& operator=(const FieldState&) = delete;

    // Seconds at a multiplier of 1.
    virtual float Duration() const = 0;
    // The farmer's animator trigger while the state runs.
    virtual const char* AnimationTrigger() const = 0;
    // The field's work-speed booster: the assigned manager's while it runs, else 1.
    virtual float BoosterMultiplier() const;
    // Enters the state.
    virtual void OnEnable() = 0;

protected:
    // Moves the cycle on, unless a reset or a newer cycle has already left this state behind.
    void Finish();

    // Both may die before a state that a sequence or routine still holds.
    Engine::Ref<FieldStateMachine> stateMachine;
    Engine::Ref<Field> field;
};

}  // namespace Gameplay::Farm::States
