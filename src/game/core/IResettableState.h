#pragma once

namespace Core {

// State that a location change empties.
class IResettableState {
public:
    virtual ~IResettableState() = default;
    virtual void ResetPools() = 0;
};

}  // namespace Core
