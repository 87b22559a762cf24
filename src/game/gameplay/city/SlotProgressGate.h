#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/Routine.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/core/economy/configuration/ProgressGateParameters.h"
#include "game/gameplay/gates/ProgressGateTimer.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/SlidingBar.h"

namespace Gameplay::City {

class ShopSlot;

// The construction timer of a city slot: it starts when a shop is assigned and the shop opens when it
// runs out; the player waits, shortens it with a video, skips it with diamonds, or finishes the first
// build for free.
class SlotProgressGate : public Engine::Component {
public:
    static constexpr const char* kAdPlacement = "shop_slot_gating";
    static constexpr float kDetailedWindowY = 1.6f;

    Engine::Ref<ShopSlot> slot;
    Engine::Ref<Interface::Buttons::RewardedButton> adButton;
    Engine::Ref<Interface::Buttons::ActionButton> ftuxButton;
    Engine::Ref<Engine::TextRenderer> adDecreaseTime;
    Engine::Ref<Engine::TextRenderer> ftuxDecreaseTime;
    Engine::Ref<Engine::TextRenderer> timeLeft;
    Engine::Ref<Engine::TextRenderer> diamondsPrice;
    Engine::Ref<Interface::Buttons::ActionButton> diamondButton;
    Engine::Ref<Interface::Buttons::ActionButton> speedUpButton;
    Engine::Ref<Interface::Buttons::ActionButton> closeMenuButton;
    // Moved along local x, from 0 when full to kSlotBarEmpty.
    Engine::Ref<Engine::Node> progressBar;
    // The bar's visible fill, sized to follow progressBar (the desktop cannot mask).
    Engine::Ref<Engine::SpriteRenderer> progressFill;
    Engine::Ref<Engine::Node> compactContainer;
    Engine::Ref<Engine::Node> detailsContainer;
    Engine::Ref<Engine::Node> window;

    Engine::Event<> OnFinish;

    Engine::DateTime FinishDate() const;
    bool HasStarted() const;
    bool IsFinished() const;
    Engine::TimeSpan TimeLeft() const;
    int CurrentDiamondsPrice() const;
    // The finish of this build was reported (saved, so a build reports once across restarts).
    bool HasNotified() const;
    // The entry of "city_gating_params" at the slot's shop's ordinal; null without one.
    const Core::Economy::Configuration::ProgressGateParameters* Params() const;
    bool IsRefreshing() const { return _refresh.IsRunning(); }

    // At game ready, once the slot has spawned its saved shop: a running build resumes its countdown, and
    // one that ran out while the game was closed reports its finish.
    void Resume();
    void StartBuilding();
    void InstantFinish();
    void FreeFinish();
    void OnAdFinish(bool rewarded);
    void ControlMenu(bool isCompact);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    int SlotIndex() const;
    int BuildIndex() const;
    void SetFinishDate(Engine::DateTime date);
    void SetNotified(bool notified);
    void StartRefresh();
    Engine::Routine Refreshing();
    void RefreshProgress();
    void Notify(const char* method);

    Engine::RoutineHandle _refresh;
    Interface::SlidingBar _bar{progressBar, progressFill, Gameplay::ProgressGateTimer::kSlotBarEmpty};
    Engine::Subscription _adFinish;
    std::vector<Engine::Subscription> _taps;
};

}  // namespace Gameplay::City
