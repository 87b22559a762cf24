/*
 * Plants a pooled vegetable in a slot and forgets it when the slot is emptied or the game state
 * resets. Slot and vegetable point at each other after planting, and emptying cuts only the slot's
 * side.
 */
#include "game/gameplay/farm/field/VegetableSlot.h"

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/modules/PoolModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/Vegetable.h"

namespace Gameplay::Farm {

void VegetableSlot::OnCreate() {
    _stateReset = Core::Game::OnStateReset.Subscribe([this] { ResetPools(); });
}

int VegetableSlot::Index() const {
    const Field* owner = field.Get();
    if (owner == nullptr) {
        return -1;
    }
    const auto& slots = owner->Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].Get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pool is asked first, so if it throws, the slot still holds its earlier state. Without a
// field the vegetable is taken with no parent.
void VegetableSlot::Seed(const Core::VegetableDetails& details) {
    Field* owner = field.Get();
    auto& pool = Core::Game::Get<Core::Modules::PoolModule>()->VegetablesPool();
    ::Gameplay::Farm::Vegetable* vegetable =
        pool.Get(std::nullopt, std::nullopt, owner != nullptr ? &owner->GetNode() : nullptr);
    vegetable->Slot = this;
    vegetable->GetNode().SetPosition(GetNode().Position());
    _isPlanted = true;
    vegetable->SetVegetable(details);
    _vegetable = vegetable;
}

void VegetableSlot::RemoveVegetable() {
    _isPlanted = false;
    _vegetable.Reset();
}

void VegetableSlot::ResetPools() {
    RemoveVegetable();
}

}  // namespace Gameplay::Farm
