#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scheduler/Routine.h"

namespace Gameplay::Farm {

class Truck;

// The truck road: spawns the trucks from their pool, queues them behind the load area and knows which one
// is being loaded.
class FarmTrucksManager : public Engine::Component {
public:
    static constexpr float kSpawnX = -10.0f;

    // Gives the road's trucks back to their pool and brings a truck to the load area with a second one
    // waiting behind it.
    void SpawnInitialTrucks();
    // A truck stands at the load area and has room.
    bool CanLoad() const;
    // The truck at the load area; none while trucks change.
    Truck* CurrentTruck() const { return _currentTruck.Get(); }
    void SetCurrentTruck(Truck* truck);
    // Gives the truck's cartons and the truck back to their pools.
    void RemoveTruck(Truck& truck);
    // Spawns a new truck and sends the first waiting one to the load area.
    Engine::Routine PrepareNextTruck();
    // Starts PrepareNextTruck on the scheduler, untagged.
    void StartNextTruck();

    // Oldest first; a reset leaves dead entries until the next SpawnInitialTrucks.
    const std::vector<Engine::Ref<Truck>>& Trucks() const { return _trucks; }

protected:
    void OnCreate() override;

private:
    Truck& SpawnTruck();

    std::vector<Engine::Ref<Truck>> _trucks;
    Engine::Ref<Truck> _currentTruck;
    // Counts state resets, so a next-truck routine of an earlier location can tell it is stale.
    int _generation = 0;
    Engine::Subscription _stateReset;
};

}  // namespace Gameplay::Farm
