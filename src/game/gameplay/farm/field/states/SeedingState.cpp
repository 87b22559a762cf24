/*
 * Spreads the planting of a field over one tween sequence. OnEnable takes the sequence from the
 * owning state machine, fills it with one callback and one equal pause per seed, and lets its
 * completion finish the state. Each callback plants a single slot, chosen from the field's slots
 * as they stand at that moment.
 */
#include "game/gameplay/farm/field/states/SeedingState.h"

#include <algorithm>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/ParticleModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/field/states/FieldStateMachine.h"

namespace Gameplay::Farm::States {

// A missing field or maths counts as one seed, and the floor of 1 also keeps TimePerSeed from
// dividing by zero.
int SeedingState::Seeds() const {
    const Field* own = field.Get();
    const Core::Economy::FieldMath* math = own != nullptr ? own->MathParams() : nullptr;
    return std::max(math != nullptr ? math->Seeds() : 1, 1);
}

void SeedingState::OnEnable() {
    FieldStateMachine* owner = stateMachine.Get();
    if (owner == nullptr) {
        return;
    }
    std::shared_ptr<Engine::Sequence> sequence = owner->GetSyncedSequence();
    auto self = std::static_pointer_cast<SeedingState>(shared_from_this());
    const int seeds = Seeds();
    const float interval = TimePerSeed();
    // With 4 seeds the pause is 2.0 / 4 = 0.5 s: seeds fall at 0, 0.5, 1.0 and 1.5, and the last
    // pause carries the state to 2.0.
    for (int i = 0; i < seeds; ++i) {
        sequence->AppendCallback([self] { self->SeedStep(); });
        sequence->AppendInterval(interval);
    }
    sequence->OnComplete([self] { self->Finish(); });
}

void SeedingState::SeedStep() {
    Field* own = field.Get();
    FieldStateMachine* owner = stateMachine.Get();
    Engine::App* app = owner != nullptr ? Engine::App::Of(*owner) : nullptr;
    if (own == nullptr || app == nullptr) {
        return;
    }
    std::vector<VegetableSlot*> empty;
    for (const auto& slot : own->Slots()) {
        if (VegetableSlot* candidate = slot.Get(); candidate != nullptr && !candidate->IsPlanted()) {
            empty.push_back(candidate);
        }
    }
    // With more seeds than empty slots the spare steps plant nothing, yet the sequence still runs
    // its full length.
    if (empty.empty()) {
        return;
    }
    const Core::VegetableDetails* details = own->VegetableDetails();
    if (details == nullptr) {
        Engine::Log::Error("Field " + std::to_string(own->number) + " has no catalogue vegetable to plant");
        return;
    }
    VegetableSlot& slot =
        *empty[static_cast<std::size_t>(app->GetRandom().Range(0, static_cast<int>(empty.size())))];
    slot.Seed(*details);
    const FieldView* view = own->View();
    auto* particles = Core::Game::TryGet<Core::Modules::ParticleModule>();
    auto* pools = Core::Game::TryGet<Core::Modules::PoolModule>();
    const int type = own->Details().fieldType;
    // The seed is already planted here; this check skips only the particle.
    if (view == nullptr || !view->IsVisible() || particles == nullptr || pools == nullptr ||
        (type != kPlantField && type != kFlowerField)) {
        return;
    }
    auto& pool = type == kPlantField ? pools->SeedPlantParticlePool() : pools->SeedFlowerParticlePool();
    particles->PlayParticle(pool, kParticleSeconds, slot.GetNode().Position(), &owner->GetNode());
}

}  // namespace Gameplay::Farm::States
