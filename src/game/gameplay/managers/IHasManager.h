#pragma once

#include <memory>
#include <string>

namespace Gameplay::Managers {

class ManagersCollection;

// A workplace that takes a manager: a field or the farm. It holds its managers collection, which the
// workplace builds at the config check.
class IHasManager {
public:
    IHasManager();
    IHasManager(const IHasManager&) = delete;
    IHasManager& operator=(const IHasManager&) = delete;
    virtual ~IHasManager();

    // Throws std::logic_error before the config check.
    Gameplay::Managers::ManagersCollection& ManagersCollection();
    bool HasManagersCollection() const { return _managers != nullptr; }
    // The title of the managers window for this workplace.
    virtual std::string ManagersWindowHeader() const = 0;
    virtual int Level() const = 0;

protected:
    std::unique_ptr<Gameplay::Managers::ManagersCollection> _managers;
};

}  // namespace Gameplay::Managers
