#pragma once

#include "engine/time/TimeSpan.h"

namespace Interface {

// The offline-earnings view as the city opens it: it shows the city's dollars for the time away and, once
// paid, tells the city through Core::ICityOfflineIncome::MarkPassiveIncomePaid.
class ICityPassiveIncomeView {
public:
    virtual ~ICityPassiveIncomeView() = default;
    virtual void ShowCityPassiveIncome(double reward, Engine::TimeSpan timeAway) = 0;
};

}  // namespace Interface
