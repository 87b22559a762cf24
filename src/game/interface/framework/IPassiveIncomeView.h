#pragma once

#include "engine/time/TimeSpan.h"

namespace Interface {

// The screen that offers what the current location earned while the player was away; it implements this
// beside InterfaceScreen and pays through PassiveIncomeModule::PayOfflineIncome when the player collects.
class IPassiveIncomeView {
public:
    virtual ~IPassiveIncomeView() = default;
    virtual void ShowPassiveIncome(double reward, Engine::TimeSpan timeAway) = 0;
};

}  // namespace Interface
