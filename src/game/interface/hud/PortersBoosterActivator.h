#pragma once

#include <memory>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scheduler/Routine.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/tween/Sequence.h"
#include "game/interface/buttons/ActionButton.h"

namespace Interface {

// Once porters are hired, offers the porters booster from time to time: a button slides in from the right
// edge with a bar that runs out while the offer stands, then slides away. Never over an open screen or
// in the city, and not while the booster already runs.
class PortersBoosterActivator : public Engine::Component {
public:
    static constexpr double kNoPorterRecheckSeconds = 10.0;
    static constexpr float kShownX = 0.0f;
    static constexpr float kHiddenX = 3.5f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kBarEndX = 1.75f;

    Engine::Ref<Engine::Node> progressBar;
    Engine::Ref<Buttons::ActionButton> enableButton;

    bool CanShow() const;
    void ShowButton();
    void ShowScreen();
    bool IsOffering() const;

protected:
    void OnStart() override;

private:
    Engine::Routine Controller();
    static bool AnyPorterBought();

    Engine::Subscription _gameReady;
    Engine::Subscription _tap;
    Engine::RoutineHandle _loop;
    std::shared_ptr<Engine::Sequence> _sequence;
    bool _reportedNoScreen = false;
};

}  // namespace Interface
