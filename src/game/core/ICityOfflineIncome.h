#pragma once

namespace Core {

// What the game asks of the city root when the player returns while the city view is shown: the city
// settles its own offline income.
class ICityOfflineIncome {
public:
    virtual ~ICityOfflineIncome() = default;
    virtual void TriggerPassiveIncome() = 0;
};

}  // namespace Core
