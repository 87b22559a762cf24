/*
 * Runs the harvest step: OnEnable queues the planted vegetables not yet collected and starts a
 * routine that empties the queue and then finishes the state. The routine asks on each pass
 * whether a manager or automatic harvesting is at work, so the mode may change midway.
 */
#include "game/gameplay/farm/field/states/CollectingState.h"

#include "engine/app/App.h"
#include "engine/scheduler/Wait.h"
#include "game/core/config/RemoteConfig.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/Vegetable.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/field/states/FieldStateMachine.h"

namespace Gameplay::Farm::States {

void CollectingState::OnEnable() {
    Field* own = field.Get();
    FieldStateMachine* owner = stateMachine.Get();
    Engine::App* app = owner != nullptr ? Engine::App::Of(*owner) : nullptr;
    if (own == nullptr || app == nullptr) {
        return;
    }
    for (VegetableSlot* slot : own->Planted()) {
        if (Vegetable* vegetable = slot->Vegetable(); !vegetable->IsCollected()) {
            _vegetablesToCollect.emplace_back(vegetable);
        }
    }
    // Must precede Start: a harvest that needs no wait can end inside that call, and setting the
    // flag later would undo the routine's own clearing of it.
    owner->SetIsCollecting(true);
    owner->SetCollectingState();
    app->GetScheduler().Start(Collect(std::static_pointer_cast<CollectingState>(shared_from_this())),
                              FieldStateMachine::kCollectingTag, Engine::Segment::Update, owner->Life());
}

Engine::Routine CollectingState::Collect(std::shared_ptr<CollectingState> self) {
    // The routine dies with the state machine, so it is there at every step.
    FieldStateMachine& owner = *self->stateMachine.Get();
    if (!SDK::RemoteConfig::AutoHarvesting && !owner.HasAssignedManager()) {
        owner.SetIdleAnimation();
    }
    // Five vegetables over 8 seconds give 8 / 4 = 2 seconds between harvests, or 1 second at a
    // multiplier of 2.
    const double timePerSeed = TimePerSeed(self->Duration(), self->_vegetablesToCollect.size());
    auto& queue = self->_vegetablesToCollect;
    while (!queue.empty()) {
        Vegetable* head = queue.front().Get();
        // Skips those swiped by the player, including ones swiped out of order, as they reach the
        // front.
        if (head == nullptr || head->IsCollected()) {
            queue.pop_front();
            continue;
        }
        if (SDK::RemoteConfig::AutoHarvesting || owner.HasAssignedManager()) {
            queue.pop_front();
            head->Collect(false);
        }
        if (queue.empty()) {
            break;
        }
        if (owner.HasAssignedManager()) {
            co_await Engine::Wait::Seconds(timePerSeed / self->BoosterMultiplier());
        } else {
            co_await Engine::Wait::Seconds(kPollSeconds);
        }
    }
    owner.SetHappyEmoji();
    owner.SetIsCollecting(false);
    self->Finish();
}

}  // namespace Gameplay::Farm::States
