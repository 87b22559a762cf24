/*
 * Holds the setups, the pools built from them and the accessors that hand the pools out. The scene
 * fills the public setups, Initialize turns each into an owned pool, and callers then borrow pools
 * by reference while this module keeps ownership. The accessors share one check that turns early
 * use into an exception instead of a null dereference.
 */
#pragma once

#include <memory>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/IInitializable.h"
#include "game/core/IResettableState.h"
#include "game/core/Pool.h"

namespace Gameplay {
// Declared only, because this header names the pooled types just as template arguments; code that
// works with the objects includes their own headers.
class Particle;
}
namespace Gameplay::Farm {
class Carton;
class Truck;
class Vegetable;
class Case;
}  // namespace Gameplay::Farm
namespace Particles {
class ICurrencyEffect;
class CurrencyParticleScript;
class VegetableParticle;
class DollarsEffect;
}  // namespace Particles

namespace Core::Modules {

// The sixteen object pools of the game; a location change empties the gameplay ones (crates, cartons,
// trucks, vegetables) while the effect pools keep their objects.
class PoolModule : public Core::IInitializable, public Core::IResettableState {
public:
    static constexpr const char* kModuleName = "PoolModule";

    // What the scene sets for one pool before the module is initialised. A pool left without a template
    // exists but refuses to make objects.
    struct PoolSetup {
        Engine::Scene::NodeTemplate nodeTemplate;
        Engine::Ref<Engine::Node> container;
    };

    // Each setup feeds the pool member of the same name, as cartons feeds _cartonsPool. Adding a
    // pool takes a setup here, a line in Initialize, an accessor and a member.
    PoolSetup cartons;
    PoolSetup trucks;
    PoolSetup coinsEffect;
    PoolSetup boxParticle;
    PoolSetup diamondsEffect;
    // Not to be confused with dollarEffect below: this one makes ICurrencyEffect objects, that one
    // DollarsEffect objects.
    PoolSetup dollarsEffect;
    PoolSetup seedPlantParticle;
    PoolSetup seedFlowerParticle;
    PoolSetup waterParticle;
    PoolSetup coinsParticle;
    PoolSetup diamondsParticle;
    PoolSetup vegetableParticle;
    PoolSetup vegetables;
    PoolSetup cases;
    PoolSetup tapEffect;
    PoolSetup dollarEffect;

    void Initialize() override;
    void ResetPools() override;

    // Each throws std::logic_error before Initialize.
    Pool<Gameplay::Farm::Carton>& CartonsPool() const { return Built(_cartonsPool); }
    // The accessors are const yet return a mutable pool, since a const unique_ptr does not make
    // its target const; holders of a const module can still use the pools.
    Pool<Gameplay::Farm::Truck>& TrucksPool() const { return Built(_trucksPool); }
    // Four pools share this type, so the compiler does not notice when one is returned or built in
    // place of another. The same goes for the Gameplay::Particle and CurrencyParticleScript pools.
    Pool<Particles::ICurrencyEffect>& CoinsEffectPool() const { return Built(_coinsEffectPool); }
    Pool<Particles::ICurrencyEffect>& BoxParticlePool() const { return Built(_boxParticlePool); }
    Pool<Particles::ICurrencyEffect>& DiamondsEffectPool() const { return Built(_diamondsEffectPool); }
    Pool<Particles::ICurrencyEffect>& DollarsEffectPool() const { return Built(_dollarsEffectPool); }
    Pool<Gameplay::Particle>& SeedPlantParticlePool() const { return Built(_seedPlantParticlePool); }
    Pool<Gameplay::Particle>& SeedFlowerParticlePool() const { return Built(_seedFlowerParticlePool); }
    Pool<Gameplay::Particle>& WaterParticlePool() const { return Built(_waterParticlePool); }
    Pool<Particles::CurrencyParticleScript>& CoinsParticlePool() const { return Built(_coinsParticlePool); }
    Pool<Particles::CurrencyParticleScript>& DiamondsParticlePool() const {
        return Built(_diamondsParticlePool);
    }
    Pool<Particles::VegetableParticle>& VegetableParticlePool() const {
        return Built(_vegetableParticlePool);
    }
    Pool<Gameplay::Farm::Vegetable>& VegetablesPool() const { return Built(_vegetablesPool); }
    Pool<Gameplay::Farm::Case>& CasesPool() const { return Built(_casesPool); }
    Pool<Gameplay::Particle>& TapEffectPool() const { return Built(_tapEffectPool); }
    Pool<Particles::DollarsEffect>& DollarEffectPool() const { return Built(_dollarEffectPool); }

private:
    // T is deduced from the member passed in, so one check serves pools of every type.
    template <class T>
    static Pool<T>& Built(const std::unique_ptr<Pool<T>>& pool) {
        if (!pool) {
            throw std::logic_error("The pools are used before PoolModule is initialised");
        }
        return *pool;
    }

    // Null until Initialize runs, which is the state Built tests for.
    std::unique_ptr<Pool<Gameplay::Farm::Carton>> _cartonsPool;
    std::unique_ptr<Pool<Gameplay::Farm::Truck>> _trucksPool;
    std::unique_ptr<Pool<Particles::ICurrencyEffect>> _coinsEffectPool;
    std::unique_ptr<Pool<Particles::ICurrencyEffect>> _boxParticlePool;
    std::unique_ptr<Pool<Particles::ICurrencyEffect>> _diamondsEffectPool;
    std::unique_ptr<Pool<Particles::ICurrencyEffect>> _dollarsEffectPool;
    std::unique_ptr<Pool<Gameplay::Particle>> _seedPlantParticlePool;
    std::unique_ptr<Pool<Gameplay::Particle>> _seedFlowerParticlePool;
    std::unique_ptr<Pool<Gameplay::Particle>> _waterParticlePool;
    std::unique_ptr<Pool<Particles::CurrencyParticleScript>> _coinsParticlePool;
    std::unique_ptr<Pool<Particles::CurrencyParticleScript>> _diamondsParticlePool;
    std::unique_ptr<Pool<Particles::VegetableParticle>> _vegetableParticlePool;
    std::unique_ptr<Pool<Gameplay::Farm::Vegetable>> _vegetablesPool;
    std::unique_ptr<Pool<Gameplay::Farm::Case>> _casesPool;
    std::unique_ptr<Pool<Gameplay::Particle>> _tapEffectPool;
    std::unique_ptr<Pool<Particles::DollarsEffect>> _dollarEffectPool;
    // Declared after the pools, so it is destroyed before them, while the pools its callback
    // reaches still exist.
    Engine::Subscription _stateReset;
};

}  // namespace Core::Modules
