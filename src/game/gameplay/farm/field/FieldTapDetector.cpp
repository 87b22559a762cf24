#include "game/gameplay/farm/field/FieldTapDetector.h"

#include "game/core/Game.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/scroll/StageScroll.h"

namespace Gameplay::Farm {

void FieldTapDetector::OnTap() {
    // A tap is no scroll: the farm camera stays put until the finger leaves the field.
    const auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (Interface::StageScroll* scroll = interface != nullptr ? interface->stageScroll.Get() : nullptr) {
        scroll->TappingOverField = true;
    }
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
