#pragma once

#include "engine/time/TimeSpan.h"

namespace Core {

// What the game and the offline-earnings reward ask of the city root: the city settles its own offline
// income when the player returns while the city view is shown, and keeps the date it counts from.
class ICityOfflineIncome {
public:
    virtual ~ICityOfflineIncome() = default;
    virtual void TriggerPassiveIncome() = 0;
    // Marks now as the time the city view was left.
    virtual void SetLastOpenDate() = 0;
    // The dollars owed for the time the city view was not shown; never negative.
    virtual double CalculatePassiveReward() const = 0;
    virtual Engine::TimeSpan ElapsedTime() const = 0;
    // Whoever paid the city's offline dollars says so, so the same absence is never paid twice.
    virtual void MarkPassiveIncomePaid() = 0;
};

}  // namespace Core
