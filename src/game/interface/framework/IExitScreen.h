#pragma once

namespace Interface {

// Marks the screen the back key opens when no screen is open.
class IExitScreen {
public:
    virtual ~IExitScreen() = default;
};

}  // namespace Interface
