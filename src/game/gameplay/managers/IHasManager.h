#pragma once

#include <string>

namespace Gameplay::Managers {

class ManagersCollection;

// A workplace that takes a manager: a field or the farm.
class IHasManager {
public:
    virtual ~IHasManager() = default;

    virtual Gameplay::Managers::ManagersCollection& ManagersCollection() = 0;
    // The title of the managers window for this workplace.
    virtual std::string ManagersWindowHeader() const = 0;
    virtual int Level() const = 0;
};

}  // namespace Gameplay::Managers
