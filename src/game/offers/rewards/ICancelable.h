#pragma once

namespace Interface::ConfigurableComponents::Rewards {

// A reward that still pays its plain amount when the player declines the multiplied one.
class ICancelable {
public:
    virtual ~ICancelable() = default;
    virtual void Cancel() = 0;
};

}  // namespace Interface::ConfigurableComponents::Rewards
