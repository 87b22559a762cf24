#pragma once

namespace Gameplay::Managers {
class ManagersCollection;
}

namespace Interface {

// The screen of the manager already at work on a workplace, as the badge in the world opens it.
class ICurrentManagerScreen {
public:
    virtual ~ICurrentManagerScreen() = default;
    virtual void ShowCurrentManager(Gameplay::Managers::ManagersCollection& collection) = 0;
};

}  // namespace Interface
