#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/IResettableState.h"
#include "game/core/VegetableDetails.h"

namespace Gameplay::Farm {

class Field;
class Vegetable;

// One planting spot of a field: where a seeded vegetable stands until it is harvested.
class VegetableSlot : public Engine::Component, public Core::IResettableState {
public:
    Engine::Ref<Field> field;

    bool IsPlanted() const { return _isPlanted; }
    // None when nothing grows here; a destroyed vegetable counts as none.
    ::Gameplay::Farm::Vegetable* Vegetable() const { return _vegetable.Get(); }
    // The slot's place in its field's slot list, or -1 when the field does not list it.
    int Index() const;

    // Throws std::logic_error when the vegetable pool cannot make one.
    void Seed(const Core::VegetableDetails& details);
    void RemoveVegetable();
    void ResetPools() override;

protected:
    void OnCreate() override;

private:
    bool _isPlanted = false;
    Engine::Ref<::Gameplay::Farm::Vegetable> _vegetable;
    Engine::Subscription _stateReset;
};

}  // namespace Gameplay::Farm
