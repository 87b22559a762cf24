#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Sdl {

// What the desktop window needs to know from the command line.
struct DesktopOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    std::filesystem::path spritesFile;
    // Empty: no screenshot.
    std::filesystem::path screenshot;
    double screenshotAfter = 1.0;
    // Further frames written at the given seconds without quitting (a screenshot sequence).
    std::vector<std::pair<double, std::filesystem::path>> extraScreenshots;
    // Quit after this many seconds of real time.
    std::optional<double> seconds;
    // The language the game's texts are in, asked every frame; empty: English fonts.
    std::function<std::string()> language;
    // When the program started, for the time-to-first-frame log line.
    std::chrono::steady_clock::time_point launchTime = std::chrono::steady_clock::now();
};

}  // namespace Platform::Sdl
