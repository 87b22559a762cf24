#pragma once

#include "engine/time/TimeSpan.h"

namespace Core {

// What the offline-earnings reward asks of the city root while the city view is shown: the dollars the city
// earned while the player was away and for how long, and, once the reward has paid them, the word that the
// absence is settled, so that it is not paid again.
class ICityPassiveReward {
public:
    virtual ~ICityPassiveReward() = default;
    virtual double CalculatePassiveReward() const = 0;
    virtual Engine::TimeSpan ElapsedTime() const = 0;
    virtual void MarkPassiveRewardPaid() = 0;
};

}  // namespace Core
