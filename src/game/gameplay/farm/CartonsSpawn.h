#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scheduler/Routine.h"

namespace Core::Economy {
class FarmMath;
}

namespace Gameplay::Farm {

class BoxConveyor;
class Farm;

// The loader: it packs the farm store's coins into cartons at a steady beat and puts them on the belt.
class CartonsSpawn : public Engine::Component {
public:
    static constexpr int kMaxCartonsOnBelt = 8;
    static constexpr float kParticleMinX = -2.5f;
    static constexpr float kParticleMaxX = 0.5f;
    static constexpr float kParticleMinY = 0.5f;
    static constexpr float kParticleMaxY = 1.5f;

    Engine::Ref<Engine::Node> cartonSpawnPoint;
    Engine::Ref<BoxConveyor> conveyor;
    Engine::Ref<Engine::Node> moneyParticleTransform;
    Engine::Ref<Engine::Animator> engineAnimator;

    // Every beat with coins in the store, also when the belt is full and nothing was spawned.
    Engine::Event<> OnCartonSpawnAttempt;

    BoxConveyor* Conveyor() const { return conveyor.Get(); }

    // The floating amount of a paid carton, near the money particle point.
    void PlayCurrencyParticle(double amount, bool isDiamond);

    // One beat of the loader; the routine calls it, tests may too.
    void SpawnAttempt();
    // Seconds between beats: 1 over the farm's loading booster.
    double TickSeconds() const;

protected:
    void OnCreate() override;

private:
    void OnGameReady();
    void RefreshEngineSpeed();
    Engine::Routine Loading();
    Farm* TheFarm() const;
    Core::Economy::FarmMath* MathParams() const;

    bool _loading = false;
    Engine::Subscription _gameReady;
    Engine::Subscription _assignedManagerChange;
    Engine::Subscription _managerStateChange;
};

}  // namespace Gameplay::Farm
