#pragma once

#include <functional>
#include <optional>

#include "game/offers/rewards/Reward.h"

namespace Core::Modules {
class CurrencyModule;
}

namespace Interface::ConfigurableComponents::Rewards {

// A reward paid in a currency, with the amount it works out when its variant loads.
class CurrencyReward : public Reward {
public:
    // Fixed when the variant loads: a later change of income does not change what the showing pays.
    double Amount() const { return amount; }

protected:
    // Null while the currencies are not registered.
    static Core::Modules::CurrencyModule* Currencies();
    // Coins for that many minutes of the best income per second reached over all locations (null is 0).
    static double MinutesOfBestIncome(std::optional<double> minutes);
    // Counts text up from one value to another after the view has grown in, over a short linear run,
    // rewriting it through write at every step.
    void CountUp(double from, double to, std::function<void(double)> write);

    double amount = 0.0;
};

}  // namespace Interface::ConfigurableComponents::Rewards
