#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/time/TimeSpan.h"
#include "game/interface/framework/ICityPassiveIncomeView.h"
#include "game/interface/framework/IPassiveIncomeView.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Engine {
class Node;
}
namespace Interface::Buttons {
class ActionButton;
}

namespace Interface::Screens {

// The plain offline-earnings screen: the coins the farm earned while the player was away and the time
// away, with a Collect button. However it closes (Collect, the close button, the back key, the backdrop),
// the amount shown is paid once: in coins for the farm, in dollars for the city.
class OfflineEarningsScreen : public InterfaceScreen,
                              public IPassiveIncomeView,
                              public ICityPassiveIncomeView {
public:
    // Builds the screen, closed, under parent.
    static OfflineEarningsScreen& Build(Engine::Node& parent);

    void ShowPassiveIncome(double reward, Engine::TimeSpan timeAway) override;
    void ShowCityPassiveIncome(double reward, Engine::TimeSpan timeAway) override;
    bool IsCityIncome() const { return _isCity; }
    // Every way of closing the screen ends here: the amount shown is paid, then the screen closes.
    void Hide() override;

    // What the screen shows and pays on close; 0 once paid.
    double Amount() const { return _amount; }
    Buttons::ActionButton& CollectButton() const { return *_collect.Get(); }
    Engine::Node& CloseButton() const { return *_close.Get(); }
    Engine::TextRenderer& AmountText() const { return *_amountText.Get(); }
    Engine::TextRenderer& TimeAwayText() const { return *_timeAwayText.Get(); }

private:
    void RefreshTexts(Engine::TimeSpan timeAway);
    void PayCity(double amount);

    double _amount = 0.0;
    bool _isCity = false;
    Engine::Ref<Engine::TextRenderer> _title;
    Engine::Ref<Engine::TextRenderer> _amountLabel;
    Engine::Ref<Engine::TextRenderer> _timeAwayLabel;
    Engine::Ref<Engine::TextRenderer> _amountText;
    Engine::Ref<Engine::TextRenderer> _timeAwayText;
    Engine::Ref<Engine::TextRenderer> _collectLabel;
    Engine::Ref<Buttons::ActionButton> _collect;
    Engine::Ref<Engine::Node> _close;
    Engine::Subscription _collectTap;
};

}  // namespace Interface::Screens
