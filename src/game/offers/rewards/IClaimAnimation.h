#pragma once

namespace Interface::ConfigurableComponents::Rewards {

// The shared claim pop-up, as the offer manager prepares it at scene start.
class IClaimAnimation {
public:
    virtual ~IClaimAnimation() = default;
    virtual void Initialize() = 0;
};

}  // namespace Interface::ConfigurableComponents::Rewards
