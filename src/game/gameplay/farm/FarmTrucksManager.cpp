/*
 * Runs the road as a queue: a first pair is spawned, one truck drives up to load, and each later
 * request adds a truck at the back and sends the longest waiting one forward. The list keeps spawn
 * order, which decides who goes next. A truck becomes current only when it reports its arrival
 * through SetCurrentTruck, so nothing can be loaded while trucks change.
 */
#include "game/gameplay/farm/FarmTrucksManager.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/PoolModule.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/Truck.h"

namespace Gameplay::Farm {

void FarmTrucksManager::OnCreate() {
    _stateReset = Core::Game::OnStateReset.Subscribe([this] { ++_generation; });
}

void FarmTrucksManager::SpawnInitialTrucks() {
    // A truck still on the road goes back to its pool first, or it would stay parked there for good.
    const std::vector<Engine::Ref<Truck>> onRoad = _trucks;
    // The loop walks a copy because RemoveTruck erases from _trucks, which would invalidate the
    // iterators.
    for (const auto& each : onRoad) {
        if (Truck* truck = each.Get(); truck != nullptr && truck->GetNode().ActiveInTree()) {
            RemoveTruck(*truck);
        }
    }
    _trucks.clear();
    _currentTruck = nullptr;
    // SpawnTruck has already started the drive to the waiting point; this move replaces it, so the
    // first truck does not stop there.
    SpawnTruck().MoveToLoadArea();
    SpawnTruck();
}

Truck& FarmTrucksManager::SpawnTruck() {
    Engine::Vector3 position = GetNode().Position();
    position.x = kSpawnX;
    Truck* truck = Core::Game::Get<Core::Modules::PoolModule>()->TrucksPool().Get(position, Engine::Vector3(),
                                                                                  &GetNode());
    truck->MoveToWaitingArea();
    _trucks.emplace_back(truck);
    return *truck;
}

void FarmTrucksManager::SetCurrentTruck(Truck* truck) {
    _currentTruck = truck;
}

bool FarmTrucksManager::CanLoad() const {
    const Truck* truck = CurrentTruck();
    return truck != nullptr && !truck->IsLoaded();
}

void FarmTrucksManager::RemoveTruck(Truck& truck) {
    auto* pools = Core::Game::Get<Core::Modules::PoolModule>();
    for (const auto& carton : truck.loadedCartons) {
        pools->CartonsPool().ReturnObject(carton.Get());
    }
    // The next trip must start from an empty list, since its size picks the load point and tells
    // when the truck is full.
    truck.loadedCartons.clear();
    pools->TrucksPool().ReturnObject(&truck);
    _trucks.erase(std::remove_if(_trucks.begin(), _trucks.end(),
                                 [&truck](const Engine::Ref<Truck>& each) { return each.Get() == &truck; }),
                  _trucks.end());
}

void FarmTrucksManager::StartNextTruck() {
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Start(PrepareNextTruck(), {}, Engine::Segment::Update, Life());
    }
}

// The new truck only refills the queue: with A waiting and B just spawned, A goes to load and B
// takes the waiting point. If nobody waits yet, the routine sleeps until a truck gets there.
Engine::Routine FarmTrucksManager::PrepareNextTruck() {
    const int generation = _generation;
    SpawnTruck();
    const auto firstWaiting = [this]() -> Truck* {
        for (const auto& each : _trucks) {
            Truck* truck = each.Get();
            if (truck != nullptr && truck->IsWaiting()) {
                return truck;
            }
        }
        return nullptr;
    };
    co_await Engine::Wait::Until(
        [this, generation, firstWaiting] { return _generation != generation || firstWaiting() != nullptr; });
    // Untagged, it outlives a location change; the new road's trucks are not its business.
    if (_generation != generation) {
        co_return;
    }
    firstWaiting()->MoveToLoadArea();
}

}  // namespace Gameplay::Farm
