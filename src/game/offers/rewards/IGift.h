#pragma once

#include <functional>

namespace Interface::ConfigurableComponents::Rewards {

// The shared gift box, as the offer manager and the views reach it.
class IGift {
public:
    virtual ~IGift() = default;
    virtual void Initialize() = 0;
    // Opens the box; completion runs once it has been taken.
    virtual void Claim(std::function<void()> completion) = 0;
};

}  // namespace Interface::ConfigurableComponents::Rewards
