#pragma once

#include <string>

#include "game/gameplay/managers/FarmManager.h"

namespace GameTests {

// A common manager of one collection with the given booster, ready to assign.
inline Gameplay::Managers::FarmManager ManagerRecord(std::string id, std::string collection,
                                                     Gameplay::Managers::ManagerBoosterType booster) {
    Gameplay::Managers::FarmManager manager;
    manager.Id = std::move(id);
    manager.Quality = Gameplay::Managers::ManagerQuality::Common;
    manager.BoosterType = booster;
    manager.Collection = std::move(collection);
    manager.CharacterName = "ada";
    return manager;
}

}  // namespace GameTests
