#pragma once

#include <optional>

#include "engine/time/TimeSpan.h"

namespace Interface {

// The screen that offers what the current location earned while the player was away; it implements this
// beside InterfaceScreen and pays through PassiveIncomeModule::PayOfflineIncome when the player collects.
class IPassiveIncomeView {
public:
    // One absence as the view was opened with it: what it pays, the time away, and whether the city's
    // dollars or the farm's coins.
    struct OfflineEarnings {
        double reward = 0.0;
        Engine::TimeSpan timeAway;
        bool isCity = false;
    };

    virtual ~IPassiveIncomeView() = default;
    virtual void ShowPassiveIncome(double reward, Engine::TimeSpan timeAway) = 0;
    // The absence the open view shows, kept for its reward until the showing ends; none otherwise.
    virtual std::optional<OfflineEarnings> HeldEarnings() const = 0;
};

}  // namespace Interface
