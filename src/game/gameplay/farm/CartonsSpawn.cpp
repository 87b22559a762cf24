/*
 * Turns the farm's stored coins into cartons on the belt, one attempt per beat. Game ready starts
 * an endless routine that calls SpawnAttempt and then waits TickSeconds. The loading multiplier
 * sets both that wait and the engine animation's speed, the latter refreshed on manager changes.
 * Each carton's coins are taken out of the farm's store as it spawns.
 */
#include "game/gameplay/farm/CartonsSpawn.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/ParticleModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/managers/ManagersCollection.h"

namespace Gameplay::Farm {

void CartonsSpawn::OnCreate() {
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
}

Farm* CartonsSpawn::TheFarm() const {
    return Core::Modules::ReferenceModule::ComponentOn<Farm>(&Core::Modules::ReferenceModule::farm);
}

Core::Economy::FarmMath* CartonsSpawn::MathParams() const {
    const Farm* farm = TheFarm();
    return farm != nullptr ? farm->MathParams() : nullptr;
}

void CartonsSpawn::OnGameReady() {
    Farm* farm = TheFarm();
    if (farm != nullptr && farm->HasManagersCollection()) {
        auto& managers = farm->ManagersCollection();
        _assignedManagerChange = managers.OnAssignedManagerChange.Subscribe([this] { RefreshEngineSpeed(); });
        _managerStateChange = managers.OnManagerStateChange.Subscribe([this] { RefreshEngineSpeed(); });
    }
    // The flag is never cleared, so another game ready renews the subscriptions above but does not
    // start a second loop.
    if (_loading) {
        return;
    }
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    // Untagged on purpose: the loader keeps its beat across location changes.
    _loading = true;
    app->GetScheduler().Start(Loading(), {}, Engine::Segment::Update, Life());
}

void CartonsSpawn::RefreshEngineSpeed() {
    Engine::Animator* animator = engineAnimator.Get();
    const Core::Economy::FarmMath* math = MathParams();
    if (animator != nullptr && math != nullptr) {
        animator->speed = math->CartonLoadingMultiplier();
    }
}

// A multiplier of 2 gives a beat of 0.5 seconds. Loading asks again on each pass, so a change
// takes effect from the next wait; without the farm's math the beat is one second.
double CartonsSpawn::TickSeconds() const {
    const Core::Economy::FarmMath* math = MathParams();
    return 1.0 / static_cast<double>(math != nullptr ? math->CartonLoadingMultiplier() : 1.0f);
}

Engine::Routine CartonsSpawn::Loading() {
    while (true) {
        SpawnAttempt();
        co_await Engine::Wait::Seconds(TickSeconds());
    }
}

void CartonsSpawn::SpawnAttempt() {
    Farm* farm = TheFarm();
    const Core::Economy::FarmMath* math = MathParams();
    BoxConveyor* belt = conveyor.Get();
    if (farm == nullptr || math == nullptr || belt == nullptr) {
        return;
    }
    const double store = farm->Coins();
    if (store <= 0.0) {
        return;
    }
    if (static_cast<int>(belt->cases.size()) < kMaxCartonsOnBelt) {
        // The last carton may be partly filled: with a capacity of 50 and 30 coins in store, it
        // carries 30 and the store drops to 0.
        const double value = std::min(math->CartonCapacity(), store);
        farm->SetCoins(store - value);
        const Engine::Node* point = cartonSpawnPoint.Get();
        const Engine::Vector3 position = point != nullptr ? point->Position() : GetNode().Position();
        auto& pool = Core::Game::Get<Core::Modules::PoolModule>()->CartonsPool();
        Carton* carton = pool.Get(position, Engine::Vector3(), &GetNode());
        // The reset comes first because it zeroes the coins set below. The parent must be set too:
        // CanTraverse finds the belt's end and the other cartons through it, and OnTake the list
        // to leave.
        carton->ResetProperties();
        carton->parent = belt;
        carton->SetCoins(value);
        // Appended at the back, since the belt moves its cartons in list order and expects the
        // front one first.
        belt->cases.emplace_back(carton);
    }
    // Also raised when the belt is full and nothing spawned, but not when the store is empty or
    // the farm, its math or the belt is absent.
    OnCartonSpawnAttempt.Raise();
}

// Scatters the effect at a random offset around the anchor, so repeated payouts do not all appear
// on one spot. Without an anchor, app or particle module nothing is shown.
void CartonsSpawn::PlayCurrencyParticle(double amount, bool isDiamond) {
    Engine::Node* anchor = moneyParticleTransform.Get();
    Engine::App* app = Engine::App::Of(*this);
    auto* particles = Core::Game::TryGet<Core::Modules::ParticleModule>();
    if (anchor == nullptr || app == nullptr || particles == nullptr) {
        return;
    }
    Engine::Random& random = app->GetRandom();
    const float x = random.Range(kParticleMinX, kParticleMaxX);
    const float y = random.Range(kParticleMinY, kParticleMaxY);
    particles->PlayCurrencyParticle(amount, true, anchor->Position() + Engine::Vector3{x, y, 0.0f}, anchor,
                                    isDiamond, false);
}

}  // namespace Gameplay::Farm
