#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Language.h"
#include "game/core/Location.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/ManagersModule.h"
#include "game/core/modules/VegetableModule.h"

namespace Scenes {

// The authored content the game scene is built from, read from the content folder.
struct GameContent {
    std::vector<std::shared_ptr<Gameplay::Location>> locations;
    std::vector<Core::Language> languages;
    std::shared_ptr<Core::Modules::VegetableModule> vegetables =
        std::make_shared<Core::Modules::VegetableModule>();
    std::shared_ptr<Core::Modules::FarmersModule> farmers = std::make_shared<Core::Modules::FarmersModule>();
    std::shared_ptr<Core::Modules::ConfigModule> config = std::make_shared<Core::Modules::ConfigModule>();
    std::shared_ptr<Core::Modules::AudioModule> audio = std::make_shared<Core::Modules::AudioModule>();
    std::shared_ptr<Core::Modules::ManagersModule> managers =
        std::make_shared<Core::Modules::ManagersModule>();

    // Reads every content file; a file that is missing or malformed is reported in errors (file: problem,
    // with the line for a file that does not parse) and leaves what it could not read at its compiled value.
    static GameContent Load(const std::filesystem::path& folder, std::vector<std::string>& errors);
};

}  // namespace Scenes
