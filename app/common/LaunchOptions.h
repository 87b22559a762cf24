#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/ScreenInfo.h"

namespace Launcher {

// A command line the program cannot run with; the message says what was wrong in the user's words.
class LaunchOptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command-line options of quillo-farm, read once at start.
class LaunchOptions {
public:
    static constexpr int kParseErrorExitCode = 2;
    static constexpr double kDefaultHeadlessSeconds = 10.0;

    // Throws LaunchOptionsError. args excludes the program name.
    static LaunchOptions Parse(std::span<const std::string_view> args);
    static LaunchOptions Parse(int argc, const char* const* argv);
    static std::string HelpText();

    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 1.0;
    std::optional<double> seconds;
    // Scripted input for screenshot sequences: a tap at window pixels (from the top-left) or a key.
    struct ScriptedInput {
        double at = 0.0;
        bool isKey = false;
        int x = 0;
        int y = 0;
    };
    std::vector<ScriptedInput> script;
    std::vector<std::pair<double, std::filesystem::path>> shots;
    std::optional<std::filesystem::path> remoteConfig;
    // The random seed of a reproducible run; none draws a fresh one.
    std::optional<std::uint32_t> seed;
    // The phone the desktop plays: its system version, model string and display cutouts (output pixels
    // from the bottom-left), so that a notch can be seen in the window.
    int apiLevel = 0;
    std::string deviceModel = "Desktop";
    std::vector<Engine::PixelRect> cutouts;
    bool offline = false;
    bool devMode = false;
    // The player's analytics choice; none: the game asks (and sends nothing until then).
    std::optional<bool> analyticsConsent;
    bool testScene = false;
    bool headless = false;
    bool help = false;
    // Set when the options are made, which main does first thing, so it stands for the program's start.
    std::chrono::steady_clock::time_point launchTime = std::chrono::steady_clock::now();
};

}  // namespace Launcher
