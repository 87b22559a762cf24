#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace Platform::Sdl {

// What the desktop window needs to know from the command line.
struct DesktopOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    std::filesystem::path spritesFile;
    // Empty: no screenshot.
    std::filesystem::path screenshot;
    double screenshotAfter = 1.0;
    // Quit after this many seconds of real time.
    std::optional<double> seconds;
    // When the program started, for the time-to-first-frame log line.
    std::chrono::steady_clock::time_point launchTime = std::chrono::steady_clock::now();
};

}  // namespace Platform::Sdl
