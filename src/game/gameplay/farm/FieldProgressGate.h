#pragma once

#include <vector>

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
#include "game/core/economy/configuration/CoinsProgressGateParameters.h"
#include "game/gameplay/gates/ProgressGateTimer.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/SlidingBar.h"

namespace Gameplay::Farm {

class Field;

// The fence in front of a field: a coin price starts its timer, which the player waits out, shortens
// with a video or skips with diamonds; once it runs out the road behind it opens and the field can be
// bought.
class FieldProgressGate : public Engine::Component {
public:
    static constexpr const char* kAdPlacement = "progress_gate";
    static constexpr const char* kNoMoneyButtonType = "field_progress_gate";

    // The position in the location's row of the gating tables.
    int index = 0;
    Engine::Ref<Field> field;
    // The fence and its panels: hidden once the gate is open.
    Engine::Ref<Engine::Node> gateObject;
    Engine::Ref<Engine::Node> lockedContainer;
    Engine::Ref<Engine::Node> unlockedContainer;
    Engine::Ref<Interface::Buttons::ActionButton> diamondsButton;
    Engine::Ref<Interface::Buttons::RewardedButton> adButton;
    Engine::Ref<Engine::TextRenderer> adButtonTime;
    Engine::Ref<Engine::TextRenderer> diamondsPrice;
    Engine::Ref<Engine::TextRenderer> requiredTime;
    Engine::Ref<Engine::TextRenderer> timeLeft;
    Engine::Ref<Interface::Buttons::PurchaseButton> purchaseButton;
    // Moved along local x, from 0 when full to the empty rest.
    Engine::Ref<Engine::Node> progressBar;
    // The bar's visible fill, which the desktop cannot mask: it is sized to follow progressBar.
    Engine::Ref<Engine::SpriteRenderer> progressFill;
    std::vector<Engine::Ref<Engine::Node>> gatedRoad;
    Engine::Ref<Engine::SpriteRenderer> background;

    // May be raised more than once for one opening; its handlers only show and hide.
    Engine::Event<> OnGateFinish;

    const Core::Economy::Configuration::CoinsProgressGateParameters& Params() const { return _params; }

    // Location-scoped; until the coins are paid, whether the guarded field is bought.
    bool IsUnlocked() const;
    // Starting the timer first sets its finish date.
    void SetUnlocked(bool unlocked);
    void SetUnlocked(bool unlocked, bool sync);
    Engine::DateTime FinishDate() const;
    void SetFinishDate(Engine::DateTime date);
    bool IsFinished() const;
    Engine::TimeSpan TimeLeft() const;
    int CurrentDiamondsPrice() const;
    bool IsRefreshing() const { return _refresh.IsRunning(); }

    void SetState();
    void PayCoins();
    void InstantFinish();
    void OnAdFinish(bool rewarded);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    int FieldNumber() const;
    const Core::Economy::Configuration::CoinsProgressGateParameters* FindParams() const;
    bool LoadParams();
    void RefreshProgress();
    void StartRefresh();
    Engine::Routine Refreshing();
    void Open();
    void OnGameReady();

    Core::Economy::Configuration::CoinsProgressGateParameters _params;
    bool _ready = false;
    bool _missingParamsLogged = false;
    Engine::RoutineHandle _refresh;
    Interface::SlidingBar _bar{progressBar, progressFill, Gameplay::ProgressGateTimer::kFieldBarEmpty};
    Engine::Subscription _gameReady;
    Engine::Subscription _location;
    Engine::Subscription _finish;
    Engine::Subscription _purchase;
    Engine::Subscription _adFinish;
};

}  // namespace Gameplay::Farm
