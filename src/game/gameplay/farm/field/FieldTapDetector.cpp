#include "game/gameplay/farm/field/FieldTapDetector.h"

#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"

namespace Gameplay::Farm {

void FieldTapDetector::OnTap() {
    // The farm camera's scroll marks taps over a field once it comes; until then there is no gesture to
    // keep apart from the tap.
    Field* owner = field.Get();
    IFieldStateMachine* stateMachine = owner != nullptr ? owner->StateMachine() : nullptr;
    if (stateMachine == nullptr || stateMachine->IsActive()) {
        return;
    }
    if (owner->HasManagersCollection() && owner->ManagersCollection().HasAssignedManager()) {
        return;
    }
    Button2D::OnTap();
    stateMachine->SetActive(true);
    stateMachine->StartCycle();
}

}  // namespace Gameplay::Farm
