#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"

namespace GameTests {

// A fresh data folder and a fresh game for each test; both are gone afterwards.
class GameTestFolder {
public:
    GameTestFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("quillo-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(_path);
        Core::Game::Reset();
        Core::Modules::SaveModule::SetDataFolder(_path);
    }
    ~GameTestFolder() {
        Core::Game::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    GameTestFolder(const GameTestFolder&) = delete;
    GameTestFolder& operator=(const GameTestFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Drops the in-memory save so the next read opens the file again, as a relaunch does.
    void Reopen() {
        Core::Game::Reset();
        Core::Modules::SaveModule::SetDataFolder(_path);
    }

private:
    std::filesystem::path _path;
};

}  // namespace GameTests
