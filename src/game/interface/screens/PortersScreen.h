#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/interface/screens/PorterSlot.h"

namespace Gameplay::Farm {
class Worker;
}
namespace Interface::Buttons {
class ActionButton;
class RewardedButton;
}  // namespace Interface::Buttons

namespace Interface {

// Where the player hires the location's porters, one slot each in porter order, and, once one is hired,
// buys the shared work-speed upgrade for diamonds or a rewarded video.
class PortersScreen : public InterfaceScreen {
public:
    static constexpr const char* kUpgradePlacement = "porters_upgrade";
    // The bar's local x when empty; it is full at 0.
    static constexpr float kEmptyProgressX = -9.2f;
    static constexpr float kProgressSlideSeconds = 0.3f;

    std::vector<Engine::Ref<PorterSlot>> slots;
    Engine::Ref<Buttons::ActionButton> diamondsUpgradeButton;
    Engine::Ref<Engine::TextRenderer> diamondsUpgradePrice;
    Engine::Ref<Buttons::RewardedButton> rewardedUpgradeButton;
    Engine::Ref<Engine::TextRenderer> workSpeed;
    Engine::Ref<Engine::Node> speedUpgradeProgress;
    Engine::Ref<Engine::Node> upgradesContainer;
    Engine::Ref<Engine::Node> maxedContainer;
    Engine::Ref<Engine::Node> upgradesButtonsContainer;
    // The hint shown until the first porter is hired.
    Engine::Ref<Engine::Node> hirePorter;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;

    bool PurchasedAnyPorter() const;
    void RefreshSlotsState();
    void RefreshUpgradeState();
    void UpgradeForDiamonds();
    void UpgradeForRewarded(bool isSuccess);

    // "{0} {1}%" of the bonus so far, and the next step's "+{0}%" in green while one is left.
    static std::string WorkSpeedText();

protected:
    void OnRemove() override;

private:
    void OnGameReady();
    Gameplay::Farm::Worker* WorkerAt(std::size_t index) const;

    std::vector<Engine::Ref<Gameplay::Farm::Worker>> _workers;
    std::vector<Engine::Subscription> _subscriptions;
    Engine::Subscription _gameReady;
    Engine::TweenHandle _progressSlide;
};

}  // namespace Interface
