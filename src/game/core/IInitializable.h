#pragma once

namespace Core {

// Modules and components that finish their set-up when the game initialises them, in registration order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace Core
