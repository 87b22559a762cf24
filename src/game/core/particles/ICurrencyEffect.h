#pragma once

#include "engine/math/Vector2.h"
#include "engine/scheduler/Routine.h"

namespace Particles {

// What the particle module asks of a fly-to-counter effect: prepare a run, then play it to its end. The
// effect itself (its sprites, their flight and the displayed amounts they carry) belongs to the HUD.
class ICurrencyEffect {
public:
    virtual ~ICurrencyEffect() = default;

    virtual void SetEffectParams(double quantity, Engine::Vector2 startPos, Engine::Vector2 targetPos) = 0;
    // The timed run; it ends when every sprite has reached the counter.
    virtual Engine::Routine ShowCoinsEffect() = 0;
};

}  // namespace Particles
