#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Launcher {

// The folder the save lives in must exist and take a file before the game starts: a save that can never
// be written would lose every minute of play without the player knowing.
class DataFolder {
public:
    static constexpr int kUnusableExitCode = 2;

    // Creates the folder when missing and writes and removes a small file in it; the reason it cannot be
    // used, or nullopt.
    static std::optional<std::string> Prepare(const std::filesystem::path& folder);
};

}  // namespace Launcher
