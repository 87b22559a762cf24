#pragma once

#include "engine/core/LifeToken.h"

namespace Gameplay::Farm {

// What a field and its tap area need of the field's seeding, watering and collecting cycle.
class IFieldStateMachine {
public:
    virtual ~IFieldStateMachine() = default;

    virtual Engine::LifeToken Life() const = 0;
    // True while a cycle runs.
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    // Starts one cycle.
    virtual void StartCycle() = 0;
};

}  // namespace Gameplay::Farm
