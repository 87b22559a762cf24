#pragma once

#include "engine/scene/Ref.h"
#include "game/gameplay/farm/field/IFieldStateMachine.h"
#include "game/interface/buttons/Button2D.h"

namespace Gameplay::Farm {

class Field;

// The tap area over a bought field: a tap on an idle field without a manager starts one cycle by hand.
class FieldTapDetector : public Interface::Buttons::Button2D {
public:
    Engine::Ref<Field> field;

    void OnTap() override;
};

}  // namespace Gameplay::Farm
