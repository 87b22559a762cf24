#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/IPortersBoosterScreen.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Core::Modules {
class BoostersModule;
class CurrencyModule;
}  // namespace Core::Modules
namespace Interface::Buttons {
class ActionButton;
class RewardedButton;
}  // namespace Interface::Buttons

namespace Interface {

// Sells the timed porters booster, minutes of double-speed porters, for diamonds or a rewarded video.
class PortersBoosterScreen : public InterfaceScreen, public IPortersBoosterScreen {
public:
    static constexpr const char* kPlacement = "ad_reward_porters_booster";

    Engine::Ref<Engine::TextRenderer> boosterDuration;
    Engine::Ref<Buttons::RewardedButton> rewardedButton;
    Engine::Ref<Buttons::ActionButton> diamondsButton;
    Engine::Ref<Engine::TextRenderer> diamondsPrice;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    // Opens the game's porters booster screen, as the HUD's offer does; false when the game has none, which
    // the caller logs once.
    static bool Open();

    void Initialize() override;
    void EnableForDiamonds();
    void EnableForRewarded(bool isSuccess);

protected:
    void OnRemove() override;

private:
    void OnGameReady();
    void Enable();

    Core::Modules::BoostersModule* _boostersModule = nullptr;
    Core::Modules::CurrencyModule* _currencyModule = nullptr;
    Engine::Subscription _gameReady;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
