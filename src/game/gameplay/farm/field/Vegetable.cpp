/*
 * Carries one vegetable through planting, growth, harvest and its flight to the crate.
 * SetVegetable readies the object for a planting, Grow scales it up on the field's synced
 * sequence, and StartIdleAnimation marks it ripe. Collect, reached by the player's pointer or
 * called directly, frees the slot, starts FlyToCase and reports to the field's state machine; the
 * crate takes the vegetable over when the flight completes. Delayed callbacks can outlive a
 * planting, so they look the vegetable up again, and the idle one also compares _planting.
 */
#include "game/gameplay/farm/field/Vegetable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/enums/ExperienceActivity.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/VibraModule.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/ConveyorBelt.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/VegetableSlot.h"
#include "game/gameplay/farm/field/VegetableVisibility.h"

namespace Gameplay::Farm {
namespace {

Engine::Vector3 Flat(float scale) {
    return {scale, scale, 1.0f};
}

}  // namespace

void Vegetable::OnCreate() {
    _animator = GetNode().GetComponent<Engine::Animator>();
    // The pool's reset destroys every vegetable too, but a flight must never land whatever order the
    // reset handlers run in.
    _stateReset = Core::Game::OnStateReset.Subscribe([this] { KillFlight(); });
}

void Vegetable::OnRemove() {
    KillFlight();
    StopFollowingFieldVisibility();
}

Engine::TapBox* Vegetable::Collider() {
    // Looked up on first use: a builder adds the sprite child after the component.
    if (_collider.Get() == nullptr) {
        _collider = GetNode().FindInChildren<Engine::TapBox>(true);
    }
    return _collider.Get();
}

// Null when the vegetable has no slot or the slot has no field; Grow and Collect throw in that
// case.
Field* Vegetable::OwnField() const {
    const VegetableSlot* slot = Slot.Get();
    return slot != nullptr ? slot->field.Get() : nullptr;
}

// Undoes what an earlier planting left behind: the raised sorting order, the disabled tap box, the
// flags and a flight still under way. Slot has to be set before the call, since both the sorting
// order and the visibility group are read through it.
void Vegetable::SetVegetable(const Core::VegetableDetails& details) {
    _details = details;
    Engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite != nullptr) {
        sprite->sprite = _details.growingSprite;
        const VegetableSlot* slot = Slot.Get();
        sprite->sortingOrder = slot != nullptr ? std::max(slot->Index(), 0) : 0;
        sprite->GetNode().SetLocalPosition(Engine::Vector3::Zero());
        sprite->GetNode().SetLocalScale(Engine::Vector3::One());
    }
    GetNode().SetLocalScale(Flat(minPlantScale));
    if (Engine::TapBox* collider = Collider()) {
        collider->SetEnabled(true);
    }
    _isInCase = false;
    _isCollected = false;
    _canCollect = false;
    // Makes idle starts still pending from an earlier planting recognisable as stale.
    ++_planting;
    KillFlight();
    FollowFieldVisibility();
}

void Vegetable::FollowFieldVisibility() {
    Field* field = OwnField();
    VegetableVisibility* next = field != nullptr ? &VegetableVisibility::Of(*field) : nullptr;
    // The old group is left before the new one is joined, so a vegetable moved to another field is
    // not kept by both. Add also runs when the group is unchanged, and so may meet a vegetable it
    // already holds.
    if (_visibility.Get() != next) {
        StopFollowingFieldVisibility();
        _visibility = next;
    }
    if (next != nullptr) {
        next->Add(*this);
    }
}

void Vegetable::StopFollowingFieldVisibility() {
    // The reference is cleared before Remove runs, so a second call finds nothing to do.
    if (VegetableVisibility* visibility = std::exchange(_visibility, nullptr).Get()) {
        visibility->Remove(*this);
    }
}

// Growth has two legs: the growing sprite scales from minPlantScale to maxPlantScale, then the
// picture changes and the grown sprite scales from minVegetableScale to maxVegetableScale. Throws
// when the field has no state machine or there is no app to animate with.
void Vegetable::Grow(std::function<void()> onComplete) {
    GetNode().SetLocalScale(Flat(minPlantScale));
    if (Engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->sprite = _details.growingSprite;
    }
    Field* field = OwnField();
    IFieldStateMachine* stateMachine = field != nullptr ? field->StateMachine() : nullptr;
    Engine::App* app = Engine::App::Of(*this);
    if (stateMachine == nullptr || app == nullptr) {
        throw std::logic_error("A vegetable grows only on a field with a cycle");
    }
    auto& tweens = app->Tweens();
    // The legs' seconds hold at time scale 1; the field's work-speed multiplier shortens or
    // stretches them while they play.
    std::shared_ptr<Engine::Sequence> sequence = stateMachine->GetSyncedSequence();
    Engine::Ref<Vegetable> self(this);
    auto firstLeg = tweens.Scale(GetNode(), Flat(maxPlantScale), kGrowLegSeconds);
    firstLeg->SetEase(Engine::Ease::Linear);
    auto secondLeg = tweens.Scale(GetNode(), Flat(maxVegetableScale), kGrowLegSeconds);
    secondLeg->SetEase(Engine::Ease::Linear);
    sequence->SetEase(Engine::Ease::Linear);
    sequence->Append(firstLeg);
    // Has to sit between the legs: the sprite and the starting scale of the second leg change
    // together, at the moment the plant is fully grown.
    sequence->AppendCallback([self] {
        if (Vegetable* vegetable = self.Get()) {
            vegetable->GetNode().SetLocalScale(Flat(vegetable->minVegetableScale));
            if (Engine::SpriteRenderer* sprite = vegetable->spriteRenderer.Get()) {
                sprite->sprite = vegetable->_details.grownSprite;
            }
        }
    });
    sequence->Append(secondLeg);
    sequence->OnComplete([self, onComplete = std::move(onComplete)] {
        if (Vegetable* vegetable = self.Get()) {
            // Ripeness comes first, so onComplete already finds a vegetable that can be collected.
            // If the vegetable is gone by then, onComplete is not called at all.
            vegetable->StartIdleAnimation();
            if (onComplete) {
                onComplete();
            }
        }
    });
}

void Vegetable::StartIdleAnimation() {
    // Set ahead of the early return: without an app or config only the idle jump is lost, not the
    // harvest.
    _canCollect = true;
    Engine::App* app = Engine::App::Of(*this);
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    if (app == nullptr || config == nullptr) {
        return;
    }
    // Each vegetable draws its own delay, which keeps neighbours that ripen together from jumping
    // in step.
    const float delay = app->GetRandom().Range(config->minVegetableJumpDelta, config->maxVegetableJumpDelta);
    Engine::Ref<Vegetable> self(this);
    const int planting = _planting;
    app->GetScheduler().After(
        delay,
        [self, planting] {
            // The object may have been harvested and planted again during the delay. A start
            // scheduled in planting 4 that finds _planting at 5 returns, so the animator does not
            // come on over a plant that is still growing.
            Vegetable* vegetable = self.Get();
            if (vegetable == nullptr || vegetable->_isCollected || vegetable->_planting != planting) {
                return;
            }
            if (Engine::Animator* animator = vegetable->_animator.Get()) {
                animator->SetEnabled(true);
            }
        },
        {}, Life());
}

// The player's way to harvest: haptics and experience are given here and not in Collect, so a
// harvest by other callers brings neither.
void Vegetable::OnPointerEnter(const Engine::PointerEventData& /*data*/) {
    if (!_canCollect || _isCollected) {
        return;
    }
    Collect(false);
    if (auto* vibra = Core::Game::TryGet<Core::Modules::VibraModule>()) {
        vibra->RunLightHaptic();
    }
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        experience->AddExperience(Enums::ExperienceActivity::VegetableHarvest, 1);
    }
}

// Guards against a second harvest but not against an unripe one; _canCollect is checked by
// OnPointerEnter, and other callers have to see to ripeness themselves.
void Vegetable::Collect(bool isFarmer) {
    if (_isCollected) {
        return;
    }
    Field* field = OwnField();
    if (field == nullptr) {
        throw std::logic_error("A vegetable is harvested only from a field's slot");
    }
    const auto* math = field->MathParams();
    if (math == nullptr) {
        throw std::logic_error("Field " + std::to_string(field->number) + " has no math to price a harvest");
    }
    // The price is fixed at harvest, so a change while the vegetable is in the air does not alter
    // _coins.
    _coins = math->VegetablePrice();
    if (!isFarmer) {
        if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
            audio->Play(audio->vegetableCollected);
        }
    }
    // The missions module reports harvested vegetables once missions are built; it has no report yet.
    _isCollected = true;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    if (Engine::TapBox* collider = Collider()) {
        collider->SetEnabled(false);
    }
    // The slot is freed before the flight, not on landing. The field was looked up earlier, so
    // nothing below needs the link through the slot.
    if (VegetableSlot* slot = Slot.Get()) {
        slot->RemoveVegetable();
    }
    if (Engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        // Adding an offset keeps the order among flying vegetables; the next SetVegetable assigns
        // the order anew, so it does not build up.
        sprite->sortingOrder += kFlightOrderOffset;
    }
    FlyToCase(*field);
    if (IFieldStateMachine* stateMachine = field->StateMachine()) {
        stateMachine->SetCollectingState();
    }
}

// Bows 1.5 units to the right on the way to the belt's height, then slides left to the crate if
// needed. From (2, 5) with dy = -2 and the crate's entry at x = -1, the curve passes (3.5, 4),
// ends at (2, 3), and a slide covers the last 3 units.
void Vegetable::FlyToCase(Field& field) {
    Case* crate = field.VegetableCase();
    Engine::App* app = Engine::App::Of(*this);
    if (crate == nullptr || app == nullptr) {
        throw std::logic_error("Field " + std::to_string(field.number) + " has no crate to harvest into");
    }
    const Engine::Vector3 a = GetNode().Position();
    const ConveyorBelt* conveyor = field.Conveyor();
    const Engine::Vector3 c = conveyor != nullptr ? conveyor->GetNode().Position() : a;
    const float e = crate->VegetableEnterPosition();
    const float r = app->GetRandom().Range(kLandingSpreadMin, kLandingSpreadMax);
    // The random part spreads the landings around the belt's height; without a conveyor c equals
    // a, and that spread is the whole vertical move.
    const float dy = (c.y - a.y) + r;
    // The curve ends at the vegetable's own x or at the crate's entry, whichever is further right.
    // A vegetable at x = -3 with the entry at -1 gets m = -1 and lands there directly.
    const float m = std::max(a.x, e);
    // The vegetable stays in its own depth plane: the world's z plays no part in the flat farm.
    std::vector<Engine::Vector3> points{
        a + Engine::Vector3{1.5f, dy / 2.0f, 0.0f},        a + Engine::Vector3{0.75f, 0.0f, 0.0f},
        a + Engine::Vector3{1.5f, dy / 4.0f, 0.0f},        Engine::Vector3{m, a.y + dy, a.z},
        a + Engine::Vector3{1.5f, 3.0f * dy / 4.0f, 0.0f}, a + Engine::Vector3{0.75f, dy, 0.0f},
    };
    auto& tweens = app->Tweens();
    auto path = tweens.CubicPath(GetNode(), std::move(points), kPathSeconds, kPathResolution);
    path->SetEase(Engine::Ease::Linear);
    auto pulse = tweens.Sequence();
    pulse->Append(tweens.Scale(GetNode(), kPulseScale, kPulseSeconds));
    pulse->Append(tweens.Scale(GetNode(), 1.0f, kPulseSeconds));
    auto flight = tweens.Sequence();
    flight->Append(path);
    // Joined, not appended: the swell and return to scale 1 play during the curve, not after it.
    flight->Join(pulse);
    // The exact comparison works because m is a copy of either e or a.x; when they differ, m is
    // the larger, so the slide runs left.
    if (m != e) {
        auto slide = tweens.MoveX(GetNode(), e, std::abs(e - m) * kSlideSecondsPerUnit);
        slide->SetEase(Engine::Ease::Linear);
        flight->Append(slide);
    }
    Engine::Ref<Vegetable> self(this);
    Engine::Ref<Case> target(crate);
    flight->OnComplete([self, target] {
        Vegetable* vegetable = self.Get();
        if (vegetable == nullptr) {
            return;
        }
        // Let go of before the crate takes over: a KillFlight set off by AddVegetable must not
        // reach the sequence whose callback is still running.
        vegetable->_moveSequence.reset();
        if (Case* into = target.Get()) {
            // Back in the pool it no longer follows the field.
            vegetable->StopFollowingFieldVisibility();
            into->AddVegetable(*vegetable);
        }
    });
    _moveSequence = std::move(flight);
}

void Vegetable::KillFlight() {
    if (auto flight = std::exchange(_moveSequence, nullptr)) {
        // Killed without completing, so the landing callback does not run and the crate gets
        // nothing.
        flight->Kill(false);
    }
}

}  // namespace Gameplay::Farm
