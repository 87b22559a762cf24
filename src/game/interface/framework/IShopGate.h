#pragma once

namespace Interface {

// The tutorial's gate on the shop, as the purchase buttons read it.
class IShopGate {
public:
    virtual ~IShopGate() = default;
    virtual bool IsShopUnlocked() const = 0;
};

}  // namespace Interface
