#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/farm/field/IFieldStateMachine.h"

namespace Gameplay::Farm {
class Field;
}

namespace Gameplay::Farm::States {

class FieldState;

// A field's growing cycle of seeding, watering and collecting, with the farmer's animation, emoji and the
// tap and swipe reminders. A managed field cycles for good; a manual one runs one cycle per tap.
class FieldStateMachine : public Engine::Component, public IFieldStateMachine {
public:
    static constexpr int StatesAmount = 3;
    static constexpr const char* Restart = "Restart";
    static constexpr const char* kCollectingTag = "CollectingState";
    static constexpr double kReminderPeriod = 1.0;
    static constexpr double kEmojiSeconds = 1.0;

    Engine::Ref<Engine::Animator> farmerAnimator;
    Engine::Ref<Engine::SpriteRenderer> emoji;
    Engine::Ref<Engine::Node> swipeReminder;
    Engine::Ref<Engine::Node> tapReminder;

    Engine::Event<> OnCycleStart;
    Engine::Event<> OnStateChange;
    // A cycle ended or was reset.
    Engine::Event<> OnCycleEnd;

    Field* OwnField() const;

    // IFieldStateMachine.
    Engine::LifeToken Life() const override { return Component::Life(); }
    bool IsActive() const override { return _isActive; }
    // An unbought field is never made active: its cycle could not run, and it would stay deaf to taps.
    void SetActive(bool active) override;
    void StartCycle() override;
    std::shared_ptr<Engine::Sequence> GetSyncedSequence() override;
    void SetCollectingState() override;

    void ProcessNextState();
    bool IsCurrentState(const FieldState& state) const { return _currentState.get() == &state; }
    // The running state's booster multiplier; 1 before the first cycle.
    float SpeedMultiplier() const;
    bool IsCollecting() const { return _isCollecting; }
    // Setting true hides the swipe hint and stamps the start of collecting.
    void SetIsCollecting(bool collecting);
    void SetHappyEmoji();
    void SetIdleAnimation();
    void UpdateEmoji();
    // The once-a-second look at whether the tap or swipe hint is due.
    void UpdateReminders();
    // Stops the cycle where it is: nothing of it runs on, and the field waits idle.
    void ResetCycle();

    bool HasAssignedManager() const;
    std::string EmojiTag() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    mutable Engine::Ref<Field> _field;
    struct Cycle {
        std::vector<std::shared_ptr<FieldState>> states;
        std::size_t next = 0;
    };

    void OnGameReady();
    void OnManagerChange();
    void RetimeSequences();
    void KillSequences();
    void SetTrigger(const char* trigger);
    void SetFarmerSpeed();
    void ShowEmoji(const std::string& sprite);
    void Show(const Engine::Ref<Engine::Node>& hint, bool shown);
    bool HasBoostedManager() const;

    Engine::DateTime _lastCycleTime;
    Engine::DateTime _lastCollectingTime;
    std::shared_ptr<Cycle> _cycle;
    std::shared_ptr<FieldState> _currentState;
    // The state whose multiplier SpeedMultiplier reads; kept after a reset.
    std::shared_ptr<FieldState> _speedState;
    // Counts state entries, so that an entry finished by a nested one leaves the farmer as the nested set it.
    std::uint64_t _entries = 0;
    bool _isActive = false;
    bool _isCollecting = false;
    bool _ready = false;
    std::vector<std::weak_ptr<Engine::Sequence>> _syncedSequences;
    Engine::RoutineHandle _reminders;
    Engine::Subscription _gameReady;
    Engine::Subscription _stateReset;
    Engine::Subscription _managerState;
    Engine::Subscription _assignedManager;
};

}  // namespace Gameplay::Farm::States
