/*
 * Runs a porter's carrying cycle and the purchase and speed rules around it. Once the game is
 * ready, OnGameReady records where the porter stands, subscribes to what can change it and starts
 * WorkLoop if it is bought. The loop claims a carton, walks it to the load position, waits until a
 * truck can be loaded, hands the carton over and walks back. Speed lives in the save and not in
 * the object, so SetSpeed changes it for the porters together and OnSpeedChange tells them to read
 * it again. A state reset stops the loop; a purchase or a location change can start it again.
 */
#include "game/gameplay/farm/Worker.h"

#include <cmath>
#include <limits>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "engine/tween/TweenWait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/BoxConveyor.h"
#include "game/gameplay/farm/Carton.h"
#include "game/gameplay/farm/FarmTrucksManager.h"
#include "game/gameplay/farm/Truck.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/PortersScreen.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

constexpr const char* kSpeedKey = "workers_speed";

float MaxSpeed() {
    return SDK::RemoteConfig::MaxPortersSpeed.Value();
}

float PortersBooster() {
    auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    // Without the module the factor is 1, which leaves the speed it multiplies unchanged.
    return boosters != nullptr ? boosters->CurrentPortersBooster() : 1.0f;
}

FarmTrucksManager* TrucksManager() {
    return Core::Modules::ReferenceModule::ComponentOn<FarmTrucksManager>(
        &Core::Modules::ReferenceModule::farmTrucksManager);
}

}  // namespace

// --- the shared speed ---

float Worker::Speed() {
    // The default of 1 is the base pace, the same value the upgrade formulas below start counting
    // from.
    return SaveModule::LoadValue<float>(kSpeedKey, 1.0f, false);
}

void Worker::SetSpeed(float value) {
    // Saved before the event is raised: listeners get no value and read Speed() back, so the other
    // order would leave them on the old speed.
    SaveModule::SaveValue<float>(kSpeedKey, value, false);
    OnSpeedChange.Raise();
}

// Splits the way from 1 to the maximum into equal steps: a maximum of 3 with 4 upgrades gives (3 -
// 1) / 4 = 0.5.
float Worker::SpeedUpgradeValue() {
    const int upgrades = SDK::RemoteConfig::PortersUpgrades.Value();
    // Without upgrades there is no step to take.
    return upgrades > 0 ? (MaxSpeed() - 1.0f) / static_cast<float>(upgrades) : 0.0f;
}

bool Worker::IsSpeedMaxed() {
    // With a maximum of 3 and a step of 0.5, speed 2.5 still lacks 0.5, more than 0.25, so one
    // upgrade is left; 2.9999 counts as maxed. A step of zero or less could never raise the speed,
    // so that counts as maxed too.
    const float step = SpeedUpgradeValue();
    if (step <= 0.0f) {
        return true;
    }
    // Float sums of the step drift either way of the maximum; half a step tells the last one apart.
    return MaxSpeed() - Speed() <= step / 2.0f;
}

float Worker::UpgradesProgress() {
    const float span = MaxSpeed() - 1.0f;
    // Speed 2 with a maximum of 3 gives (2 - 1) / (3 - 1) = 0.5. A maximum of 1 or less leaves
    // nothing to divide by and reads as complete.
    return span > 0.0f ? (Speed() - 1.0f) / span : 1.0f;
}

void Worker::UpgradeWorkSpeed() {
    if (IsSpeedMaxed()) {
        return;
    }
    // Capped so that rounding in the last step cannot carry the saved speed past the maximum.
    SetSpeed(std::min(Speed() + SpeedUpgradeValue(), MaxSpeed()));
}

// --- purchase ---

std::string Worker::OldPurchaseKey() const {
    return "worker_" + std::to_string(index) + "_purchased";
}

std::string Worker::PurchaseKey() const {
    // Porter 2 at location 3 gets "worker_2_purchased_3". The location has to be in the name
    // because this flag is kept globally, where locations would otherwise share it.
    return OldPurchaseKey() + "_" + std::to_string(SaveModule::CurrentLocationId());
}

bool Worker::IsPurchased() const {
    // Either record is enough, so a porter bought under the older key stays bought without being
    // converted.
    return SaveModule::LoadGlobalValue<bool>(PurchaseKey(), false) ||
           SaveModule::LoadValue<bool>(OldPurchaseKey(), false, false);
}

Worker* Worker::Previous() const {
    auto* references = Core::Game::References();
    // Porter 0 has no predecessor, and a gap in the list also gives null, so callers must tell the
    // two apart by index.
    if (index <= 0 || references == nullptr) {
        return nullptr;
    }
    const auto at = static_cast<std::size_t>(index - 1);
    if (at >= references->workers.size() || !references->workers[at]) {
        return nullptr;
    }
    return references->workers[at]->GetComponent<Worker>();
}

bool Worker::CanPurchase() const {
    if (IsPurchased() || !Core::Modules::FarmTutorialModule::IsFinished()) {
        return false;
    }
    auto* references = Core::Game::References();
    Field* first =
        references != nullptr && !references->fields.empty() ? references->fields.front().Get() : nullptr;
    // The math is tested before the level because Field::Level throws while the field has none.
    if (first == nullptr || first->MathParams() == nullptr ||
        first->Level() < SDK::RemoteConfig::PortersUnlockLevel.Value()) {
        return false;
    }
    if (index == 0) {
        return true;
    }
    // Porters are bought in order: porter 2 stays locked until porter 1 is bought, even when the
    // field level is high enough.
    const Worker* previous = Previous();
    return previous != nullptr && previous->IsPurchased();
}

void Worker::Purchase() {
    // Synced at once: the price is already paid.
    SaveModule::SaveValueAndSync<bool>(PurchaseKey(), true, true);
    // Raised after the save, since the next porter answers by calling CanPurchase, which reads
    // this porter's flag back.
    OnPurchase.Raise();
    RefreshState();
    StartLoop();
}

// --- set-up ---

void Worker::OnCreate() {
    Button2D::OnCreate();
    _subscriptions.push_back(SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); }));
}

void Worker::OnRemove() {
    _subscriptions.clear();
}

void Worker::OnGameReady() {
    Engine::Node& node = GetNode();
    _initialPosition = node.LocalPosition();
    // Both positions are local and fixed from here on: a porter standing at (2, 0, 0) loads at
    // (1.7, 1, 0). ResetState and the walk back rely on the first one.
    _loadPosition = _initialPosition + Engine::Vector3(-0.3f, 1.0f, 0.0f);
    auto* references = Core::Game::References();
    if (references != nullptr && !references->fields.empty()) {
        if (Field* first = references->fields.front().Get(); first != nullptr && first->MathParams()) {
            _subscriptions.push_back(
                first->MathParams()->OnLevelChange.Subscribe([this] { RefreshState(); }));
        }
    }
    if (Worker* previous = Previous()) {
        _subscriptions.push_back(previous->OnPurchase.Subscribe([this] { RefreshState(); }));
    }
    _subscriptions.push_back(OnSpeedChange.Subscribe([this] { UpdateAnimatorSpeed(); }));
    if (auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>()) {
        _subscriptions.push_back(boosters->OnPortersBoosterStateChange.Subscribe([this] {
            UpdateAnimatorSpeed();
            UpdateEmoji();
        }));
    }
    UpdateEmoji();
    _subscriptions.push_back(Core::Game::OnStateReset.Subscribe([this] { ResetState(); }));
    // ResetState leaves the porter idle, so the loop is started here, by the purchase flag of the
    // location just entered.
    _subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] {
        RefreshState();
        StartLoop();
    }));
    RefreshState();
    StartLoop();
}

void Worker::RefreshState() {
    if (Engine::Node* active = activeContainer.Get()) {
        active->SetActive(IsPurchased());
    }
    if (Engine::Node* locked = lockedContainer.Get()) {
        locked->SetActive(CanPurchase());
    }
}

void Worker::StartLoop() {
    // Purchase, start-up and a location change all call this; the flag keeps a second routine from
    // moving the same node.
    if (!IsPurchased() || _isActive) {
        return;
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Start(WorkLoop(), kCoroutineTag, Engine::Segment::Update, Life());
    }
}

void Worker::UpdateAnimatorSpeed() {
    if (Engine::Animator* animation = animator.Get()) {
        // The same product as the time scale in Walk, so that the animation keeps pace with the
        // movement.
        animation->speed = Speed() * PortersBooster();
    }
}

void Worker::UpdateEmoji() {
    Engine::SpriteRenderer* sprite = emoji.Get();
    if (sprite == nullptr) {
        return;
    }
    sprite->GetNode().SetActive(SDK::RemoteConfig::EnableFarmersEmoji.Value());
    auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    if (config == nullptr) {
        return;
    }
    auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    const bool boosted = boosters != nullptr && boosters->IsPortersBoosterActive();
    // An idle porter is sad even while the booster runs; the booster only turns happy into very
    // happy for one at work.
    sprite->sprite = !_isLoading ? config->sadEmoji : boosted ? config->veryHappyEmoji : config->happyEmoji;
}

void Worker::SetLoading(bool loading) {
    _isLoading = loading;
    UpdateEmoji();
}

void Worker::ResetState() {
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Kill(kCoroutineTag);
    }
    _assignedCarton = nullptr;
    GetNode().SetLocalPosition(_initialPosition);
    // The routine is stopped from outside and cannot clear this itself; left true, it would make
    // StartLoop refuse every later start.
    _isActive = false;
    if (Engine::Animator* animation = animator.Get()) {
        animation->SetTrigger("Restart");
    }
}

Carton* Worker::AssignedCarton() const {
    return _assignedCarton.Get();
}

// --- work ---

Carton* Worker::GetBoxInRange() const {
    BoxConveyor* belt = conveyor.Get();
    auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    if (belt == nullptr || config == nullptr) {
        return nullptr;
    }
    const Engine::Vector3 here = GetNode().Position();
    Carton* best = nullptr;
    float bestX = -std::numeric_limits<float>::infinity();
    for (const auto& entry : belt->cases) {
        Carton* carton = entry.Get();
        if (carton == nullptr || carton->loadedOn.Get() != nullptr || carton->IsTaken()) {
            continue;
        }
        const Engine::Vector3 at = carton->GetNode().Position();
        if (std::hypot(at.x - here.x, at.y - here.y) >= config->employeeBoxMaxDistance) {
            continue;
        }
        if (at.x > bestX) {
            best = carton;
            bestX = at.x;
        }
    }
    return best;
}

Engine::Routine Worker::Walk(Engine::Vector3 target) {
    Engine::App* app = Engine::App::Of(*this);
    auto sequence = app->Tweens().Sequence();
    Engine::TweenHandle move = app->Tweens().MoveLocal(GetNode(), target, kLegSeconds);
    move->SetEase(Engine::Ease::Linear);
    sequence->Append(move);
    // The leg is built for kLegSeconds and sped up by time scale: speed 2 with a booster of 1.5
    // gives 3, so 2 seconds become about 0.67.
    sequence->SetTimeScale(Speed() * PortersBooster());
    std::weak_ptr<Engine::Sequence> weak = sequence;
    // Holds the sequence weakly, so an event that arrives after the walk finds nothing to change
    // and the handler does not keep the tween alive.
    auto retime = [weak] {
        if (auto alive = weak.lock()) {
            alive->SetTimeScale(Speed() * PortersBooster());
        }
    };
    // These subscriptions are locals of the coroutine, so they last through the wait below and end
    // with the walk, however it ends.
    Engine::Subscription speed = OnSpeedChange.Subscribe(retime);
    Engine::Subscription booster;
    if (auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>()) {
        booster = boosters->OnPortersBoosterStateChange.Subscribe(retime);
    }
    // Without this the tween could go on moving the node after ResetState has put it back.
    Engine::Subscription reset = Core::Game::OnStateReset.Subscribe([weak] {
        if (auto alive = weak.lock()) {
            alive->Kill();
        }
    });
    co_await Engine::Wait::ForTween(sequence);
}

Engine::Routine Worker::WorkLoop() {
    _isActive = true;
    while (_isActive) {
        Carton* carton = nullptr;
        while ((carton = GetBoxInRange()) == nullptr) {
            co_await Engine::Wait::NextFrame();
        }
        // Claimed with no wait since the search, so no other porter's routine can pick the same
        // carton in between.
        carton->Take();
        _assignedCarton = carton;
        SetLoading(true);
        if (Engine::Animator* animation = animator.Get()) {
            animation->SetTrigger("TakePackage");
        }
        co_await Walk(_loadPosition);
        Truck* truck = nullptr;
        // Asked again after the wait: another porter may have filled the truck in the same frame.
        while (truck == nullptr) {
            co_await Engine::Wait::Until([] {
                FarmTrucksManager* trucks = TrucksManager();
                return trucks != nullptr && trucks->CanLoad();
            });
            FarmTrucksManager* trucks = TrucksManager();
            truck = trucks != nullptr && trucks->CanLoad() ? trucks->CurrentTruck() : nullptr;
        }
        // Read again through the reference and not from the local pointer, because the carton may
        // have gone during the walk or the wait for a truck; then nothing is loaded and the cycle
        // goes on.
        if (Carton* held = _assignedCarton.Get()) {
            truck->Load(*held, true);
        }
        _assignedCarton = nullptr;
        if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
            audio->Play(audio->boxClicked);
        }
        if (Engine::Animator* animation = animator.Get()) {
            animation->SetTrigger("LoadPackage");
        }
        // The carton is gone but loading stays set until the porter is back, so the emoji turns
        // sad only once it stands idle.
        co_await Walk(_initialPosition);
        SetLoading(false);
    }
}

void Worker::OnTap() {
    // A porter that is neither bought nor for sale ignores the tap entirely, including the base
    // button's own response.
    if (!IsPurchased() && !CanPurchase()) {
        return;
    }
    Button2D::OnTap();
    auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    auto* screen = interface != nullptr ? interface->Get<Interface::PortersScreen>() : nullptr;
    if (screen == nullptr) {
        if (!_loggedNoScreen) {
            _loggedNoScreen = true;
            Engine::Log::Warning("Worker: the game has no porters screen");
        }
        return;
    }
    screen->Show();
}

}  // namespace Gameplay::Farm
