/*
 * Defines the constructor and destructor where ManagersCollection is a complete type, which its
 * unique_ptr needs for deletion, and guards access to the collection.
 */
#include "game/gameplay/managers/IHasManager.h"

#include <stdexcept>

#include "game/gameplay/managers/ManagersCollection.h"

namespace Gameplay::Managers {

IHasManager::IHasManager() = default;
IHasManager::~IHasManager() = default;

ManagersCollection& IHasManager::ManagersCollection() {
    if (_managers == nullptr) {
        throw std::logic_error("A workplace has no managers before the config check");
    }
    return *_managers;
}

}  // namespace Gameplay::Managers
