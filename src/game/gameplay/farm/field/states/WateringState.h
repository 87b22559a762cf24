#pragma once

#include "game/gameplay/farm/field/states/FieldState.h"

namespace Gameplay::Farm::States {

// Grows every planted vegetable; the first one's growth ends the state.
class WateringState : public FieldState {
public:
    using FieldState::FieldState;

    // The real length is the vegetables' two growth legs.
    float Duration() const override { return 2.0f; }
    const char* AnimationTrigger() const override { return "Watering"; }
    void OnEnable() override;
};

}  // namespace Gameplay::Farm::States
