#pragma once

namespace Core::Modules {

// A tutorial module that starts its lesson once the game is ready.
class IStartableTutorial {
public:
    virtual ~IStartableTutorial() = default;
    virtual void StartTutorial() = 0;
};

}  // namespace Core::Modules
