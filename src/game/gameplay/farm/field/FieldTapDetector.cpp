#include "game/gameplay/farm/field/FieldTapDetector.h"

#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"

namespace Gameplay::Farm {

void FieldTapDetector::OnTap() {
    // The farm camera's scroll marks taps over a field once it comes; until then there is no gesture to
    // keep apart from the tap.
    Field* owner = field.Get();
    IFieldStateMachine* stateMachine = owner != nullptr ? owner->StateMachine() : nullptr;
    // An unbought field has no cycle to run; activating it would leave it deaf to taps once bought.
    if (stateMachine == nullptr || stateMachine->IsActive() || !owner->IsPurchased()) {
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
