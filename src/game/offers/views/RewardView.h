#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/offers/Component.h"
#include "game/offers/IReloadable.h"
#include "game/offers/ViewSettings.h"
#include "game/offers/events/AdOffer.h"
#include "game/offers/rewards/RewardComponent.h"

namespace Interface::ConfigurableComponents {
class Manager;
}  // namespace Interface::ConfigurableComponents

namespace Interface::ConfigurableComponents::Views {

// An offer pop-up: one window component and, below it, an optional module, each loaded with a variant
// per showing; the view shows again after each action and closes once both are done. Each showing exits
// once, however many ways of closing it meet.
class RewardView : public InterfaceScreen, public IReloadable {
public:
    using OfferComponent = Rewards::RewardComponent;

    static constexpr Engine::Vector3 kModulePosition{0.0f, -10.18f, 0.0f};
    static constexpr float kPositionWithModule = 2.75f;
    static constexpr double kExitFadeSeconds = 0.5;

    Engine::Ref<OfferComponent> window;
    // Makes the module below the window (a Modules::RewardModule); none when empty.
    Engine::Scene::NodeTemplate moduleTemplate;
    Engine::Ref<::Interface::Buttons::ActionButton> exitButton;
    // The view's local y when it shows no module.
    float position = 0.0f;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void Show() override;
    // The back key: the exit tap once the exit button is up and no gift box or claim pop-up plays.
    void Hide() override;

    void Reload() override;
    void SetVisibility(bool isVisible, std::function<void()> completion) override;
    Events::AdOffer& Offer() override { return offer; }

    OfferComponent* Module() const { return _module.Get(); }
    Manager* GetManager() const { return _manager.Get(); }
    bool IsExitButtonVisible() const { return _isExitButtonVisible; }
    bool LockExit() const;
    bool IsExiting() const { return _exiting; }

    Events::AdOffer offer;

protected:
    virtual ViewSettings GetCurrentSettings() = 0;
    virtual void FetchData() = 0;
    virtual void OnExit() = 0;

    void LoadSettings(const ViewSettings& settings);
    void CancelRewards();
    void Exit();
    void SetInitTimestamp();

private:
    void AnimateExitButton(float delay);
    void FinishExit();

    Engine::Ref<OfferComponent> _module;
    Engine::Ref<Manager> _manager;
    bool _isExitButtonVisible = false;
    // From a load until its exit starts: what may reload or exit.
    bool _showing = false;
    bool _exiting = false;
    bool _exitPending = false;
    Engine::TweenHandle _visibility;
    Engine::TweenHandle _exitFade;
    Engine::RoutineHandle _exitDelay;
    Engine::Subscription _exitTap;
    Engine::Subscription _configChecked;
    Engine::Subscription _configRefreshed;
};

}  // namespace Interface::ConfigurableComponents::Views
