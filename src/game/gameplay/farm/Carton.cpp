/*
 * Carries a pooled carton from its reset to the moment it leaves the belt. ResetProperties readies
 * it for another ride, CanTraverse tells whether it may advance, and both ways off, a porter's
 * Take and the player's OnTap, go through OnTake, which drops it from the belt's list. The
 * _isTaken flag joins these steps: it blocks further taps and keeps ResetAnimation from disturbing
 * a carton already taken.
 */
#include "game/gameplay/farm/Carton.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/enums/ExperienceActivity.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/gameplay/farm/Truck.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Gameplay::Farm {

void Carton::OnCreate() {
    Button2D::OnCreate();
    _animator = GetNode().GetComponent<Engine::Animator>();
    StartIdleAnimation();
    if (auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>()) {
        _cityStateChange = interface->OnCityStateChange.Subscribe([this] { ResetAnimation(); });
    }
}

void Carton::StartIdleAnimation() {
    if (!SDK::RemoteConfig::AnimateCartons.Value()) {
        return;
    }
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    // A random start keeps the cartons on the belt from hopping in step.
    const double delay = app->GetRandom().Range(0.0f, kMaxIdleDelay);
    app->GetScheduler().After(
        delay,
        [this] {
            if (Engine::Animator* animator = _animator.Get()) {
                animator->SetTrigger(Jump);
            }
        },
        {}, Life());
}

void Carton::ResetAnimation() {
    if (_isTaken) {
        return;
    }
    ResetBoxObject();
    StartIdleAnimation();
}

void Carton::ResetBoxObject() {
    if (Engine::SpriteRenderer* box = boxRenderer.Get()) {
        box->GetNode().SetLocalPosition({});
        box->GetNode().SetLocalScale(Engine::Vector3::One());
    }
}

// Clears what the previous ride left on a reused carton. It zeroes the coins, so SetCoins must
// come after it.
void Carton::ResetProperties() {
    loadedOn = nullptr;
    _isTaken = false;
    for (auto* renderer : {boxRenderer.Get(), shadowRenderer.Get()}) {
        if (renderer != nullptr) {
            renderer->SetSortingLayerName("Boxes");
        }
    }
    GetNode().SetLocalScale(Engine::Vector3::One());
    _coins = 0.0;
    StartIdleAnimation();
}

// BoxConveyor applies the same rule to its own riders over cached positions, so a change here must
// be made there too.
bool Carton::CanTraverse() const {
    const BoxConveyor* belt = parent.Get();
    const float x = GetNode().Position().x;
    if (belt != nullptr && x >= belt->beltLimitation - kStopDistance) {
        return false;
    }
    if (belt == nullptr) {
        return true;
    }
    for (const auto& other : belt->cases) {
        const Carton* carton = other.Get();
        if (carton == nullptr || carton == this) {
            continue;
        }
        const float otherX = carton->GetNode().Position().x;
        // At x = 2.0 a carton is held by another between 2.0 and 3.1. Both comparisons are strict,
        // so two cartons at the same x do not block each other.
        if (x < otherX && otherX < x + kMinGap) {
            return false;
        }
    }
    return true;
}

void Carton::OnTake() {
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(Idle);
    }
    ResetBoxObject();
    _isTaken = true;
    if (BoxConveyor* belt = parent.Get()) {
        auto& cases = belt->cases;
        // Once out of this list the carton is no longer moved by the belt, blocks no one behind it
        // and frees a place for the next spawn.
        cases.erase(
            std::remove_if(cases.begin(), cases.end(),
                           [this](const Engine::Ref<Carton>& carton) { return carton.Get() == this; }),
            cases.end());
    }
}

void Carton::Take() {
    GetNode().SetActive(false);
    OnTake();
}

void Carton::OnTap() {
    if (_isTaken) {
        return;
    }
    Button2D::OnTap();
    auto* trucks = Core::Modules::ReferenceModule::ComponentOn<FarmTrucksManager>(
        &Core::Modules::ReferenceModule::farmTrucksManager);
    // Asked before OnTake, so when no truck can load, the carton stays on the belt and can be
    // tapped again.
    if (trucks == nullptr || !trucks->CanLoad()) {
        return;
    }
    OnTake();
    OnPlayerTake.Raise();
    trucks->CurrentTruck()->Load(*this, false);
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        experience->AddExperience(Enums::ExperienceActivity::CartonTap, 1);
    }
}

}  // namespace Gameplay::Farm
