#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Gameplay::Managers {
class FarmManager;
class ManagersCollection;
}  // namespace Gameplay::Managers
namespace Interface::Buttons {
class ActionButton;
class RewardedButton;
}  // namespace Interface::Buttons

namespace Interface {

class ManagerView;

// The sale of a hired manager: half its price, or all of it after a video.
class SellManagerScreen : public InterfaceScreen {
public:
    static constexpr const char* kRewardedPlacement = "manager_sale";
    static constexpr double kSaleShare = 0.5;

    Engine::Ref<ManagerView> managerView;
    Engine::Ref<Engine::TextRenderer> sellPrice;
    Engine::Ref<Buttons::ActionButton> sellButton;
    Engine::Ref<Buttons::RewardedButton> rewardedSellButton;
    Engine::Ref<Engine::TextRenderer> rewardedButtonCaption;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void Show(const Gameplay::Managers::FarmManager& manager,
              Gameplay::Managers::ManagersCollection& collection);
    // Once per showing: a second tap during the close pays nothing more.
    void Sell(double multiplier);
    const std::string& ManagerId() const { return _managerId; }

private:
    std::string _managerId;
    Gameplay::Managers::ManagersCollection* _collection = nullptr;
    bool _sold = true;
};

}  // namespace Interface
