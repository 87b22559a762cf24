/*
 * Starts the growth of all planted vegetables together and hands just the first a callback, so one
 * entry asks for Finish once. With nothing planted no callback is set and the state does not end
 * by itself.
 */
#include "game/gameplay/farm/field/states/WateringState.h"

#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/gameplay/farm/field/VegetableSlot.h"

namespace Gameplay::Farm::States {

void WateringState::OnEnable() {
    Field* own = field.Get();
    if (own == nullptr) {
        return;
    }
    // Held weakly, so a growing vegetable does not keep the state alive.
    std::weak_ptr<FieldState> weak = weak_from_this();
    bool first = true;
    for (VegetableSlot* slot : own->Planted()) {
        Vegetable* vegetable = slot->Vegetable();
        if (first) {
            first = false;
            vegetable->Grow([weak] {
                if (auto self = std::static_pointer_cast<WateringState>(weak.lock())) {
                    self->Finish();
                }
            });
        } else {
            vegetable->Grow();
        }
    }
}

}  // namespace Gameplay::Farm::States
