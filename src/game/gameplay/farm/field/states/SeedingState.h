#pragma once

#include "game/gameplay/farm/field/states/FieldState.h"

namespace Gameplay::Farm::States {

// Plants the field's seeds into random empty slots, evenly over the state's length, the first at once.
class SeedingState : public FieldState {
public:
    // The field's set-up picks the seeding effect by its type.
    static constexpr int kFlowerField = 0;
    static constexpr int kPlantField = 1;
    static constexpr float kParticleSeconds = 5.0f;

    using FieldState::FieldState;

    float Duration() const override { return 2.0f; }
    const char* AnimationTrigger() const override { return "Seeding"; }
    void OnEnable() override;

    // At least one: a field that planted nothing would water for ever.
    int Seeds() const;
    float TimePerSeed() const { return Duration() / static_cast<float>(Seeds()); }

private:
    void SeedStep();
};

}  // namespace Gameplay::Farm::States
