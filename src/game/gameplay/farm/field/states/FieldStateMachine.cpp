/*
 * Drives a field through seeding, watering and collecting, and keeps the farmer's animation, emoji
 * and hints in step. OnGameReady sets it up once and calls StartCycle, which builds three fresh
 * states and enters the first through ProcessNextState. A finishing state comes back there, and
 * after the last one the cycle ends and restarts if a manager is assigned. Tweens made by
 * GetSyncedSequence are retimed while they play when the manager or its state changes. ResetCycle
 * drops the running cycle and leaves the field idle.
 */
#include "game/gameplay/farm/field/states/FieldStateMachine.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ConfigModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/states/CollectingState.h"
#include "game/gameplay/farm/field/states/SeedingState.h"
#include "game/gameplay/farm/field/states/WateringState.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Gameplay::Farm::States {

Field* FieldStateMachine::OwnField() const {
    if (!_field) {
        _field = GetNode().GetComponent<Field>();
    }
    return _field.Get();
}

void FieldStateMachine::OnCreate() {
    // Both hint timers count from creation, so a new field waits the full hint delay too.
    _lastCycleTime = Engine::DateTime::Now();
    _lastCollectingTime = _lastCycleTime;
    if (Field* field = OwnField()) {
        field->SetStateMachine(Engine::Ref<IFieldStateMachine>(this));
    }
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
}

void FieldStateMachine::OnStart() {
    // Built after the game became ready (a scene made by hand): set up at once.
    if (SDK::RemoteConfig::IsGameReady() && !_ready) {
        OnGameReady();
    }
}

void FieldStateMachine::OnRemove() {
    _reminders.Stop();
    KillSequences();
}

void FieldStateMachine::OnGameReady() {
    // Reached from both the event and OnStart; a second run would subscribe again and start
    // another cycle.
    if (_ready) {
        return;
    }
    _ready = true;
    _gameReady.Reset();
    SetFarmerSpeed();
    if (Field* field = OwnField(); field != nullptr && field->HasManagersCollection()) {
        auto& collection = field->ManagersCollection();
        _managerState = collection.OnManagerStateChange.Subscribe([this] {
            SetFarmerSpeed();
            RetimeSequences();
            UpdateEmoji();
        });
        _assignedManager = collection.OnAssignedManagerChange.Subscribe([this] {
            SetFarmerSpeed();
            RetimeSequences();
            OnManagerChange();
        });
    }
    _stateReset = Core::Game::OnStateReset.Subscribe([this] { ResetCycle(); });
    UpdateEmoji();
    // StartCycle looks only at _isActive, so the manager check has to come before it.
    SetActive(HasAssignedManager());
    StartCycle();
    if (Engine::App* app = Engine::App::Of(*this)) {
        _reminders = app->GetScheduler().Every(
            kReminderPeriod, [this] { UpdateReminders(); }, {}, Life());
    }
}

// A manager who leaves midway does not stop the cycle here; ProcessNextState checks for one again
// at its end.
void FieldStateMachine::OnManagerChange() {
    if (!_isActive && HasAssignedManager()) {
        SetActive(true);
        StartCycle();
    }
}

void FieldStateMachine::SetActive(bool active) {
    const Field* field = OwnField();
    _isActive = active && field != nullptr && field->IsPurchased();
}

void FieldStateMachine::StartCycle() {
    if (!_isActive) {
        SetIdleAnimation();
        return;
    }
    UpdateEmoji();
    Show(tapReminder, false);
    // New states each time, since a state carries data of its own run, such as the collecting
    // queue. A state of the replaced cycle is no longer current once the first new one is entered,
    // so its Finish does nothing.
    auto cycle = std::make_shared<Cycle>();
    cycle->states = {std::make_shared<SeedingState>(*this), std::make_shared<WateringState>(*this),
                     std::make_shared<CollectingState>(*this)};
    _cycle = std::move(cycle);
    OnCycleStart.Raise();
    ProcessNextState();
}

void FieldStateMachine::ProcessNextState() {
    const Field* field = OwnField();
    if (field == nullptr || !field->IsPurchased()) {
        return;
    }
    const std::shared_ptr<Cycle> cycle = _cycle;
    if (cycle == nullptr) {
        return;
    }
    // Calls one to three enter states 0, 1 and 2; the fourth finds next at 3 and closes the cycle.
    if (cycle->next >= cycle->states.size()) {
        _lastCycleTime = Engine::DateTime::Now();
        _cycle.reset();
        _currentState.reset();
        SetActive(HasAssignedManager());
        OnCycleEnd.Raise();
        StartCycle();
        return;
    }
    // Held by a local pointer, because OnEnable may end or reset the cycle and clear the members
    // that own the state.
    const std::shared_ptr<FieldState> state = cycle->states[cycle->next++];
    _currentState = state;
    // Kept after _currentState is cleared, so the speed between cycles still follows the booster.
    _speedState = state;
    // A nested step raises the counter, while a reset clears only _currentState, so both are
    // compared after the entry.
    const std::uint64_t entry = ++_entries;
    state->OnEnable();
    // A state may finish inside its own entry (one managed vegetable is harvested at once), and the cycle
    // has then moved on and set the farmer itself: a trigger from here would be stale.
    if (entry != _entries || _currentState != state) {
        return;
    }
    SetTrigger(state->AnimationTrigger());
    OnStateChange.Raise();
    SetFarmerSpeed();
}

// The list does not keep sequences alive; each request sweeps out those that have died, so it does
// not keep growing from cycle to cycle.
std::shared_ptr<Engine::Sequence> FieldStateMachine::GetSyncedSequence() {
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        throw std::logic_error("A field's cycle needs a running app");
    }
    std::shared_ptr<Engine::Sequence> sequence = app->Tweens().Sequence();
    sequence->SetTimeScale(SpeedMultiplier());
    std::erase_if(_syncedSequences,
                  [](const std::weak_ptr<Engine::Sequence>& held) { return held.expired(); });
    _syncedSequences.push_back(sequence);
    return sequence;
}

void FieldStateMachine::RetimeSequences() {
    const float scale = SpeedMultiplier();
    for (const auto& held : _syncedSequences) {
        if (auto sequence = held.lock()) {
            sequence->SetTimeScale(scale);
        }
    }
}

void FieldStateMachine::KillSequences() {
    // The list is emptied before the first Kill, so a sequence requested meanwhile goes into the
    // new list and does not disturb this loop.
    for (const auto& held : std::exchange(_syncedSequences, {})) {
        if (auto sequence = held.lock()) {
            sequence->Kill(false);
        }
    }
}

float FieldStateMachine::SpeedMultiplier() const {
    return _speedState != nullptr ? _speedState->BoosterMultiplier() : 1.0f;
}

void FieldStateMachine::SetIsCollecting(bool collecting) {
    _isCollecting = collecting;
    if (collecting) {
        Show(swipeReminder, false);
        _lastCollectingTime = Engine::DateTime::Now();
    }
}

bool FieldStateMachine::HasAssignedManager() const {
    Field* field = OwnField();
    return field != nullptr && field->HasManagersCollection() &&
           field->ManagersCollection().HasAssignedManager();
}

bool FieldStateMachine::HasBoostedManager() const {
    Field* field = OwnField();
    if (field == nullptr || !field->HasManagersCollection()) {
        return false;
    }
    const Managers::FarmManager* manager = field->ManagersCollection().AssignedManager();
    return manager != nullptr && manager->IsActive();
}

// The number keeps fields apart, so field 3 kills only CollectingEmoji3 and leaves its neighbours'
// timers running.
std::string FieldStateMachine::EmojiTag() const {
    const Field* field = OwnField();
    return "CollectingEmoji" + std::to_string(field != nullptr ? field->number : 0);
}

void FieldStateMachine::ShowEmoji(const std::string& sprite) {
    if (Engine::SpriteRenderer* renderer = emoji.Get()) {
        renderer->sprite = sprite;
    }
}

void FieldStateMachine::UpdateEmoji() {
    // A timer left running could later put the sad face over the one chosen here.
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Kill(EmojiTag());
    }
    Engine::SpriteRenderer* renderer = emoji.Get();
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    if (renderer == nullptr || config == nullptr) {
        return;
    }
    renderer->GetNode().SetActive(SDK::RemoteConfig::EnableFarmersEmoji);
    if (_isActive) {
        ShowEmoji(HasBoostedManager() ? config->veryHappyEmoji : config->happyEmoji);
    } else {
        ShowEmoji(config->sadEmoji);
    }
}

namespace {

// Takes the sprite names by value, because it outlives the call that starts it. The manager check
// comes after the wait, so a farmer given a manager in the meantime does not get the sad face.
Engine::Routine CollectingEmoji(FieldStateMachine& owner, std::string happy, std::string sad) {
    if (Engine::SpriteRenderer* renderer = owner.emoji.Get()) {
        renderer->sprite = happy;
    }
    co_await Engine::Wait::Seconds(FieldStateMachine::kEmojiSeconds);
    if (Engine::SpriteRenderer* renderer = owner.emoji.Get();
        renderer != nullptr && !owner.HasAssignedManager()) {
        renderer->sprite = sad;
    }
}

}  // namespace

void FieldStateMachine::SetCollectingState() {
    if (HasAssignedManager()) {
        return;
    }
    _lastCollectingTime = Engine::DateTime::Now();
    Engine::App* app = Engine::App::Of(*this);
    const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>();
    if (app == nullptr || config == nullptr) {
        return;
    }
    const std::string tag = EmojiTag();
    app->GetScheduler().Kill(tag);
    app->GetScheduler().Start(CollectingEmoji(*this, config->happyEmoji, config->sadEmoji), tag,
                              Engine::Segment::Update, Life());
}

void FieldStateMachine::SetHappyEmoji() {
    if (const auto* config = Core::Game::TryGet<Core::Modules::ConfigModule>()) {
        ShowEmoji(config->happyEmoji);
    }
}

void FieldStateMachine::SetTrigger(const char* trigger) {
    if (Engine::Animator* animator = farmerAnimator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void FieldStateMachine::SetIdleAnimation() {
    SetTrigger(Restart);
}

void FieldStateMachine::SetFarmerSpeed() {
    if (Engine::Animator* animator = farmerAnimator.Get()) {
        animator->speed = SpeedMultiplier();
    }
}

void FieldStateMachine::Show(const Engine::Ref<Engine::Node>& hint, bool shown) {
    // Calls SetActive only on a change, as the reminders ask repeatedly with the same answer.
    if (Engine::Node* node = hint.Get(); node != nullptr && node->ActiveFlag() != shown) {
        node->SetActive(shown);
    }
}

void FieldStateMachine::UpdateReminders() {
    const Field* field = OwnField();
    const bool allowed = field != nullptr && !HasAssignedManager() && field->IsPurchased() &&
                         Core::Modules::FarmTutorialModule::EnableHints();
    const Engine::DateTime now = Engine::DateTime::Now();
    // The comparisons below are strict: with a setting of 10, a hint appears after more than 10
    // seconds, not at exactly 10.
    const double tips = static_cast<double>(static_cast<int>(SDK::RemoteConfig::SecondsToShowTips));
    Show(tapReminder, allowed && !_isActive && (now - _lastCycleTime).TotalSeconds() > tips);
    Show(swipeReminder, allowed && _isCollecting && (now - _lastCollectingTime).TotalSeconds() > tips);
}

// The routine and the tweens are stopped before the cycle is dropped, so neither moves a step on
// afterwards. Nothing restarts here, even with a manager assigned; the closing event is raised
// last, when the machine is already idle.
void FieldStateMachine::ResetCycle() {
    if (Engine::App* app = Engine::App::Of(*this)) {
        app->GetScheduler().Kill(kCollectingTag);
    }
    KillSequences();
    _cycle.reset();
    _currentState.reset();
    _isActive = false;
    Show(tapReminder, false);
    Show(swipeReminder, false);
    _isCollecting = false;
    UpdateEmoji();
    SetIdleAnimation();
    OnCycleEnd.Raise();
}

}  // namespace Gameplay::Farm::States
