#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Language.h"
#include "game/core/Location.h"

namespace Scenes {

// The authored content the game scene is built from, read from the content folder.
struct GameContent {
    std::vector<std::shared_ptr<Gameplay::Location>> locations;
    std::vector<Core::Language> languages;

    // Reads every content file; a file that is missing or malformed is reported in errors (file: problem)
    // and leaves its part empty.
    static GameContent Load(const std::filesystem::path& folder, std::vector<std::string>& errors);
};

}  // namespace Scenes
