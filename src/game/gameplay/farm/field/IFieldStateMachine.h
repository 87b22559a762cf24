#pragma once

#include <memory>

#include "engine/core/LifeToken.h"
#include "engine/tween/Sequence.h"

namespace Gameplay::Farm {

// What a field, its tap area and its vegetables need of the field's seeding, watering and collecting cycle.
class IFieldStateMachine {
public:
    virtual ~IFieldStateMachine() = default;

    virtual Engine::LifeToken Life() const = 0;
    // True while the field works on its own: a cycle runs or will start again.
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    // Starts one cycle when active.
    virtual void StartCycle() = 0;
    // A sequence whose time scale follows the field's work-speed multiplier while it plays.
    virtual std::shared_ptr<Engine::Sequence> GetSyncedSequence() = 0;
    // A vegetable of the field was harvested.
    virtual void SetCollectingState() = 0;
};

}  // namespace Gameplay::Farm
