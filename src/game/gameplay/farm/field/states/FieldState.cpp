/*
 * Supplies what the field's states share: the speed multiplier and the step that hands control
 * back to the state machine.
 */
#include "game/gameplay/farm/field/states/FieldState.h"

#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/states/FieldStateMachine.h"
#include "game/gameplay/managers/ManagersCollection.h"

namespace Gameplay::Farm::States {

FieldState::FieldState(FieldStateMachine& owner) : stateMachine(&owner), field(owner.OwnField()) {}

float FieldState::BoosterMultiplier() const {
    Field* own = field.Get();
    if (own == nullptr || !own->HasManagersCollection()) {
        return 1.0f;
    }
    return own->ManagersCollection().GetBoosterMultiplier(Managers::ManagerBoosterType::IncreaseWorkSpeed);
}

// Acts only for the current state, so a late call cannot push a newer cycle one step ahead.
void FieldState::Finish() {
    FieldStateMachine* owner = stateMachine.Get();
    if (owner != nullptr && owner->IsCurrentState(*this)) {
        owner->ProcessNextState();
    }
}

}  // namespace Gameplay::Farm::States
