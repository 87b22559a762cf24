/*
 * Borrows effects from the pools, plays them and schedules their return. Simple particles go back
 * after a fixed number of seconds, while currency flights go back when their own routine ends.
 * Initialize looks up the other modules once and subscribes to finger taps, so it must run after
 * those modules are available. Return work is bound to the life of the pool it refers to, and a
 * flight to the life of its effect.
 */
#include "game/core/modules/ParticleModule.h"

#include <stdexcept>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/particles/CurrencyParticleScript.h"
#include "game/core/particles/ICurrencyEffect.h"
#include "game/core/particles/Particle.h"
#include "game/core/particles/VegetableParticle.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Core::Modules {
namespace {

// The finger's depth in front of the main camera; the effect is put back on the z = 0 plane anyway.
constexpr float kFingerDistance = 10.0f;

Engine::App& RequireApp() {
    Engine::App* app = Game::App();
    if (app == nullptr) {
        throw std::logic_error("Effects need a running app");
    }
    return *app;
}

// Waits for the flight and then returns its effect, since a flight has no fixed length to schedule
// by. The pool is held by reference across the wait, so this routine must be started with the
// pool's life.
Engine::Routine AwaitThenReturn(Engine::RoutineHandle run, Pool<Particles::ICurrencyEffect>& pool,
                                Particles::ICurrencyEffect* effect) {
    co_await run;
    pool.ReturnObject(effect);
}

}  // namespace

// A missing module leaves a null pointer, and each is met differently on use: pools and counter
// targets throw, sound is skipped, and location amounts are not shown.
void ParticleModule::Initialize() {
    _poolModule = Game::TryGet<PoolModule>();
    _referenceModule = Game::TryGet<ReferenceModule>();
    _interfaceModule = Game::TryGet<InterfaceModule>();
    _audioModule = Game::TryGet<AudioModule>();
    if (_audioModule == nullptr) {
        Engine::Log::Warning("ParticleModule: no AudioModule, currency flights play no sound");
    }
    if (Engine::App* app = Game::App()) {
        _fingerTap =
            app->Touch().OnFingerTap.Subscribe([this](Engine::Finger& finger) { SpawnTapEffect(finger); });
    }
}

PoolModule& ParticleModule::Pools() const {
    if (_poolModule == nullptr) {
        throw std::logic_error("ParticleModule has no PoolModule");
    }
    return *_poolModule;
}

template <class T>
void ParticleModule::ReturnLater(Pool<T>& pool, T* object, double seconds) {
    // The callback holds the pool by reference and the object by pointer, so it is tied to the
    // pool's life. The delay counts real time, not game time.
    RequireApp().GetScheduler().After(
        seconds, [&pool, object] { pool.ReturnObject(object); }, {}, pool.Life(), Engine::TimeKind::Real);
}

void ParticleModule::SpawnTapEffect(const Engine::Finger& finger) {
    const Engine::Camera* camera = _referenceModule != nullptr ? _referenceModule->mainCamera.Get() : nullptr;
    if (camera == nullptr) {
        return;
    }
    Engine::Vector3 world =
        camera->ScreenToWorldPoint({finger.screenPosition.x, finger.screenPosition.y, kFingerDistance});
    world.z = 0.0f;
    auto& pool = Pools().TapEffectPool();
    Gameplay::Particle* effect = pool.Get(world);
    effect->Play();
    ReturnLater(pool, effect, TapEffectSeconds);
}

// The particle goes back after the duration whether or not it has finished, so the duration must
// cover the whole effect. The pool must also outlive this call, because the return is scheduled on
// it.
void ParticleModule::PlayParticle(Pool<Gameplay::Particle>& pool, float duration, Engine::Vector3 position,
                                  Engine::Node* parent) {
    Gameplay::Particle* particle = pool.Get(position, std::nullopt, parent);
    particle->Play();
    ReturnLater(pool, particle, duration);
}

void ParticleModule::PlayCurrencyParticle(double amount, bool isMain, Engine::Vector3 position,
                                          Engine::Node* parent, bool isDiamond, bool isLocation) {
    // Checked before anything is borrowed, so a hidden location amount leaves no particle waiting
    // for its return.
    if (isLocation && (_interfaceModule == nullptr || !_interfaceModule->IsLocationsMapOpened())) {
        return;
    }
    auto& pool = isDiamond ? Pools().DiamondsParticlePool() : Pools().CoinsParticlePool();
    Particles::CurrencyParticleScript* particle = pool.Get(position, std::nullopt, parent);
    particle->Play(amount, isMain, isLocation);
    ReturnLater(pool, particle, CurrencyParticleSeconds);
}

void ParticleModule::PlayVegetableParticle(int amount, const std::string& vegetableSprite,
                                           Engine::Node* parent) {
    // The crate gives both the position and the parent node, so nothing can be placed without it.
    if (parent == nullptr) {
        Engine::Log::Warning("A vegetable particle needs the crate to show over");
        return;
    }
    auto& pool = Pools().VegetableParticlePool();
    Particles::VegetableParticle* particle = pool.Get(parent->Position(), std::nullopt, parent);
    // The sprite and amount are set before playing because a pooled particle may still carry those
    // of its previous use.
    particle->SetVegetable(vegetableSprite, amount);
    particle->Play();
    ReturnLater(pool, particle, VegetableParticleSeconds);
}

// The coin, diamond and dollar flights differ only in pool, target and name, and the name serves
// only the error message. The spawn position is used as given, so it must already be in the same
// coordinates as the counter target.
void ParticleModule::PlayCoinsEffect(double quantity, Engine::Vector2 spawnPos) {
    PlayCurrencyEffect(Pools().CoinsEffectPool(), quantity, spawnPos, References().coinsEffectTarget,
                       "coins");
}

void ParticleModule::PlayDiamondsEffect(double quantity, Engine::Vector2 spawnPos) {
    PlayCurrencyEffect(Pools().DiamondsEffectPool(), quantity, spawnPos, References().diamondsEffectTarget,
                       "diamonds");
}

void ParticleModule::PlayDollarsEffect(double quantity, Engine::Vector2 spawnPos) {
    PlayCurrencyEffect(Pools().DollarsEffectPool(), quantity, spawnPos, References().dollarsEffectTarget,
                       "dollars");
}

void ParticleModule::PlayBoxCoinsEffect(Engine::Vector2 spawnPos) {
    // The crate's spot is in farm coordinates and the counter in interface ones, so the start is
    // converted first; otherwise a scrolled farm would launch the coins from the wrong place.
    PlayCurrencyEffect(Pools().BoxParticlePool(), BoxCoinsQuantity, FarmToInterface(spawnPos),
                       References().coinsEffectTarget, "coins");
}

Engine::Vector2 ParticleModule::FarmToInterface(Engine::Vector2 farmPos) const {
    const Engine::Camera* farm = _referenceModule != nullptr ? _referenceModule->scrollCamera.Get() : nullptr;
    const Engine::Camera* interface =
        _referenceModule != nullptr ? _referenceModule->mainCamera.Get() : nullptr;
    // With one camera for both, the conversion would lead back to the same point, so the position
    // is returned as it is.
    if (farm == nullptr || interface == nullptr || farm == interface) {
        return farmPos;
    }
    // The farm camera gives the screen point, and the interface camera turns that same point back
    // into a world position. The depth from the first step is passed to the second, and only x and
    // y are kept.
    const Engine::Vector3 screen = farm->WorldToScreenPoint({farmPos.x, farmPos.y, 0.0f});
    const Engine::Vector3 world = interface->ScreenToWorldPoint({screen.x, screen.y, screen.z});
    return world.XY();
}

ReferenceModule& ParticleModule::References() const {
    if (_referenceModule == nullptr) {
        throw std::logic_error("ParticleModule has no ReferenceModule");
    }
    return *_referenceModule;
}

void ParticleModule::PlayCurrencyEffect(Pool<Particles::ICurrencyEffect>& pool, double quantity,
                                        Engine::Vector2 spawnPos, const Engine::Ref<Engine::Node>& target,
                                        const char* targetName) {
    const Engine::Node* targetNode = target.Get();
    // The target and the app are checked before the sound and the pool, so a throw here leaves no
    // effect borrowed and nothing played.
    if (targetNode == nullptr) {
        throw std::logic_error(std::string("The scene has no ") + targetName + " counter target");
    }
    Engine::App& app = RequireApp();
    if (_audioModule != nullptr) {
        _audioModule->Play(_audioModule->currencyEffect);
    }
    Particles::ICurrencyEffect* effect =
        pool.Get(Engine::Vector3(spawnPos.x, spawnPos.y, 0.0f), Engine::Vector3());
    // The amount and both ends of the flight must be set before ShowCoinsEffect starts below.
    effect->SetEffectParams(quantity, spawnPos, targetNode->Position().XY());
    // The effect interface is cast to its component to reach the life that stops the flight with
    // it. An effect that is not a component makes this cast throw std::bad_cast.
    const auto& component = dynamic_cast<const Engine::Component&>(*effect);
    Engine::RoutineHandle run =
        app.GetScheduler().Start(effect->ShowCoinsEffect(), {}, Engine::Segment::Update, component.Life());
    // Bound to the pool rather than the effect, because returning the effect needs the pool to
    // exist.
    app.GetScheduler().Start(AwaitThenReturn(run, pool, effect), {}, Engine::Segment::Update, pool.Life());
}

}  // namespace Core::Modules
