/*
 * Builds each pool from the setup the scene filled in, then subscribes to the state reset that
 * empties the gameplay pools. The subscription comes after the building because the reset handler
 * goes through accessors that throw on a pool not yet built.
 */
#include "game/core/modules/PoolModule.h"

#include "game/core/Game.h"

namespace Core::Modules {
namespace {

template <class T>
std::unique_ptr<Pool<T>> Build(const PoolModule::PoolSetup& setup) {
    return std::make_unique<Pool<T>>(setup.nodeTemplate, setup.container);
}

}  // namespace

// A second call replaces every pool and destroys the earlier ones, so references obtained from the
// accessors must not be kept across it.
void PoolModule::Initialize() {
    _cartonsPool = Build<Gameplay::Farm::Carton>(cartons);
    _trucksPool = Build<Gameplay::Farm::Truck>(trucks);
    _coinsEffectPool = Build<Particles::ICurrencyEffect>(coinsEffect);
    _boxParticlePool = Build<Particles::ICurrencyEffect>(boxParticle);
    _diamondsEffectPool = Build<Particles::ICurrencyEffect>(diamondsEffect);
    _dollarsEffectPool = Build<Particles::ICurrencyEffect>(dollarsEffect);
    _seedPlantParticlePool = Build<Gameplay::Particle>(seedPlantParticle);
    _seedFlowerParticlePool = Build<Gameplay::Particle>(seedFlowerParticle);
    _waterParticlePool = Build<Gameplay::Particle>(waterParticle);
    _coinsParticlePool = Build<Particles::CurrencyParticleScript>(coinsParticle);
    _diamondsParticlePool = Build<Particles::CurrencyParticleScript>(diamondsParticle);
    _vegetableParticlePool = Build<Particles::VegetableParticle>(vegetableParticle);
    _vegetablesPool = Build<Gameplay::Farm::Vegetable>(vegetables);
    _casesPool = Build<Gameplay::Farm::Case>(cases);
    _tapEffectPool = Build<Gameplay::Particle>(tapEffect);
    _dollarEffectPool = Build<Particles::DollarsEffect>(dollarEffect);
    _stateReset = Game::OnStateReset.Subscribe([this] { ResetPools(); });
}

// Effect pools are left out on purpose of the list; a new pool whose objects belong to the
// location's state has to be added here.
void PoolModule::ResetPools() {
    CasesPool().Reset();
    CartonsPool().Reset();
    TrucksPool().Reset();
    VegetablesPool().Reset();
}

}  // namespace Core::Modules
