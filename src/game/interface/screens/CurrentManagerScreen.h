#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/ICurrentManagerScreen.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Gameplay::Managers {
class ManagersCollection;
}
namespace Interface::Buttons {
class ActionButton;
class RewardedButton;
}  // namespace Interface::Buttons

namespace Interface {

class FarmerCardDisplay;

// The card of the manager at work on a workplace, with a fresh draw for diamonds or a video.
class CurrentManagerScreen : public InterfaceScreen, public ICurrentManagerScreen {
public:
    static constexpr const char* kRewardedPlacement = "change_manager";

    Engine::Ref<FarmerCardDisplay> card;
    Engine::Ref<Buttons::RewardedButton> rewardedButton;
    Engine::Ref<Engine::TextRenderer> diamondsCost;
    Engine::Ref<Buttons::ActionButton> diamondsButton;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void ShowCurrentManager(Gameplay::Managers::ManagersCollection& collection) override;
    // Once per showing: a second tap during the close charges nothing more.
    void OpenSelect();
    void RedrawForDiamonds();
    Gameplay::Managers::ManagersCollection* CurrentCollection() const;

protected:
    void OnRemove() override;

private:
    void OnGameReady();

    Gameplay::Managers::ManagersCollection* _currentCollection = nullptr;
    bool _redrawn = true;
    Engine::Subscription _gameReady;
};

}  // namespace Interface
