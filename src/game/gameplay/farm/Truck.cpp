/*
 * Drives a pooled truck along local x and fills it with cartons. A truck has one move at a time,
 * and the move's completion changes its standing: it is marked waiting, becomes the manager's
 * current truck, or goes back to the pool. Load seats a carton and pays for it; the carton that
 * fills the truck also sends it away and has the manager bring up the next one. Move times are
 * divided by the farm's loading multiplier as it is when the move starts.
 */
#include "game/gameplay/farm/Truck.h"

#include <stdexcept>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ParticleModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/CartonsSpawn.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Gameplay::Farm {
void Truck::OnCreate() {
    Engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite != nullptr && !Core::Game::Locations().empty()) {
        sprite->sprite = Core::Game::GetCurrentLocation().truck;
    }
}

FarmTrucksManager* Truck::Manager() const {
    return Core::Modules::ReferenceModule::ComponentOn<FarmTrucksManager>(
        &Core::Modules::ReferenceModule::farmTrucksManager);
}

bool Truck::IsLoaded() const {
    return static_cast<int>(loadedCartons.size()) == Core::Economy::FarmMath::TruckCapacity;
}

// Callers divide by this, so 1 keeps the standard times while there is no farm or its math is not
// built yet.
float Truck::Speed() const {
    const Farm* farm =
        Core::Modules::ReferenceModule::ComponentOn<Farm>(&Core::Modules::ReferenceModule::farm);
    const Core::Economy::FarmMath* math = farm != nullptr ? farm->MathParams() : nullptr;
    return math != nullptr ? math->CartonLoadingMultiplier() : 1.0f;
}

// Without an app the truck stays where it is and done is not called, so its standing does not
// change either.
void Truck::Move(float x, float seconds, Engine::Ease ease, std::function<void()> done) {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    // The running move ends first, or two tweens would pull at the same x when a truck is sent on
    // before reaching the waiting point.
    if (_move) {
        _move->Kill();
    }
    _move = app->Tweens().MoveLocalX(GetNode(), x, seconds);
    _move->SetEase(ease).OnComplete(std::move(done));
}

// With a multiplier of 2 the drive takes 1 / 2 = 0.5 seconds. The mark is set on arrival, and
// PrepareNextTruck waits for it before sending a truck on.
void Truck::MoveToWaitingArea() {
    Move(kWaitingX, kWaitingMoveSeconds / Speed(), Engine::Ease::Default, [this] { _isWaiting = true; });
}

void Truck::MoveToLoadArea() {
    Move(kLoadAreaX, SDK::RemoteConfig::StandardTruckArrivalTime.Value() / Speed(), Engine::Ease::OutQuad,
         [this] {
             _isWaiting = false;
             // Reported on arrival rather than departure, so CanLoad stays false while the truck
             // is still driving up.
             if (FarmTrucksManager* manager = Manager()) {
                 manager->SetCurrentTruck(this);
             }
         });
}

void Truck::MoveToRemovalPoint() {
    Move(kRemovalX, kLeaveSeconds / Speed(), Engine::Ease::Linear, [this] {
        if (FarmTrucksManager* manager = Manager()) {
            manager->RemoveTruck(*this);
        }
    });
}

void Truck::Load(Carton& carton, bool loadedByWorker) {
    for (auto* renderer : {carton.boxRenderer.Get(), carton.shadowRenderer.Get()}) {
        if (renderer != nullptr) {
            renderer->SetSortingLayerName("Conveyors");
        }
    }
    Engine::Node& cartonNode = carton.GetNode();
    cartonNode.SetActive(true);
    // Parented before it is placed, because the position and scale below are local to the truck;
    // the carton then rides along with it.
    cartonNode.SetParent(&GetNode());

    // The count before this carton is its place: with 2 aboard it takes loadPoints[2], the third
    // one. A truck with too few points throws here, before the carton is listed or paid.
    const Engine::Node* point = loadPoints.at(loadedCartons.size()).Get();
    if (point == nullptr) {
        throw std::logic_error("A truck load point is missing");
    }
    // Load points are the truck's own children.
    const Engine::Vector3 target = point->LocalPosition();
    const auto* config = Core::Game::Get<Core::Modules::ConfigModule>();
    if (loadedByWorker) {
        cartonNode.SetLocalPosition(target);
        cartonNode.SetLocalScale(config->carBoxScale);
    } else if (Engine::App* app = Engine::App::Of(*this)) {
        app->Tweens().MoveLocal(cartonNode, target, config->boxJumpTime);
        app->Tweens().Scale(cartonNode, config->carBoxScale, config->boxJumpTime);
    }
    loadedCartons.emplace_back(&carton);

    if (queue > kMaxQueue) {
        int order = 0;
        for (const auto& loaded : loadedCartons) {
            if (Carton* each = loaded.Get()) {
                for (auto* renderer : {each->boxRenderer.Get(), each->shadowRenderer.Get()}) {
                    if (renderer != nullptr) {
                        renderer->sortingOrder = order;
                    }
                }
            }
            ++order;
        }
        queue = 0;
    }
    for (auto* renderer : {carton.boxRenderer.Get(), carton.shadowRenderer.Get()}) {
        if (renderer != nullptr) {
            renderer->sortingOrder = queue;
        }
    }
    ++queue;
    carton.loadedOn = this;

    // The multiplier is read at loading, not at packing: a carton of 100 coins under a multiplier
    // of 2 pays 200.
    const double amount =
        carton.Coins() *
        static_cast<double>(Core::Game::Get<Core::Modules::BoostersModule>()->CurrentGlobalMultiplier());
    const auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // The farm's earnings while the city is shown come as offline income when it closes.
    if (interface == nullptr || !interface->IsCityActive()) {
        Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(amount, true);
        if (CartonsSpawn* spawn = Core::Modules::ReferenceModule::ComponentOn<CartonsSpawn>(
                &Core::Modules::ReferenceModule::cartonsSpawn)) {
            spawn->PlayCurrencyParticle(amount, false);
        }
    }
    if (!loadedByWorker) {
        // Only a logic_error is caught, so that a missing effect does not skip the departure of a
        // full truck below.
        try {
            Core::Game::Get<Core::Modules::ParticleModule>()->PlayBoxCoinsEffect(cartonNode.Position().XY());
        } catch (const std::logic_error& error) {
            // The fly-to-counter effect comes with the HUD; the carton is loaded and paid all the same.
            Engine::Log::Error(std::string("Box coins effect: ") + error.what());
        }
    }

    if (IsLoaded()) {
        FarmTrucksManager* manager = Manager();
        if (manager != nullptr) {
            // Cleared before the truck leaves: RemoveTruck later empties its cartons, and CanLoad
            // would then take a truck already back in the pool for one with room.
            manager->SetCurrentTruck(nullptr);
        }
        if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
            audio->Play(audio->truckDrive);
        }
        MoveToRemovalPoint();
        if (manager != nullptr) {
            manager->StartNextTruck();
        }
    }
}

}  // namespace Gameplay::Farm
