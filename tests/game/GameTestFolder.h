#pragma once

#include <filesystem>

#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "platform/headless/TempDataFolder.h"

namespace GameTests {

// A fresh data folder and a fresh game for each test; both are gone afterwards.
class GameTestFolder {
public:
    GameTestFolder() : _folder("quillo-game-test") {
        Core::Game::Reset();
        Core::Modules::SaveModule::SetDataFolder(_folder.Path());
    }
    ~GameTestFolder() { Core::Game::Reset(); }
    GameTestFolder(const GameTestFolder&) = delete;
    GameTestFolder& operator=(const GameTestFolder&) = delete;

    const std::filesystem::path& Path() const { return _folder.Path(); }

    // Drops the in-memory save so the next read opens the file again, as a relaunch does.
    void Reopen() {
        Core::Game::Reset();
        Core::Modules::SaveModule::SetDataFolder(_folder.Path());
    }

private:
    Headless::TempDataFolder _folder;
};

}  // namespace GameTests
