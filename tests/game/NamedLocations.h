#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/modules/ReferenceModule.h"

namespace GameTests {

// Registers a locations table of `count` bare locations keyed "place0", "place1", ...
inline void RegisterNamedLocations(int count) {
    std::vector<std::shared_ptr<Gameplay::Location>> locations;
    for (int i = 0; i < count; ++i) {
        auto location = std::make_shared<Gameplay::Location>();
        location->i2Key = "place" + std::to_string(i);
        locations.push_back(location);
    }
    Core::Game::RegisterLocations(locations, std::make_shared<Core::Modules::ReferenceModule>());
}

}  // namespace GameTests
