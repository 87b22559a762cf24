// The desktop and headless entry point.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/GameLaunch.h"
#include "common/HeadlessLoop.h"
#include "common/LaunchOptions.h"
#include "engine/app/App.h"
#include "engine/log/Log.h"

#if QUILLO_HAS_SDL
#include "platform/sdl/RunDesktop.h"
#endif

namespace {

std::filesystem::path ResolveDataDir(const Launcher::LaunchOptions& options) {
    if (options.dataDir) {
        return *options.dataDir;
    }
#if QUILLO_HAS_SDL
    if (!options.headless) {
        std::filesystem::path pref = Platform::Sdl::DefaultDataDir();
        if (!pref.empty()) {
            return pref;
        }
    }
#endif
    return "quillo-data";
}

}  // namespace

int main(int argc, char** argv) {
    Launcher::LaunchOptions options;
    try {
        options = Launcher::LaunchOptions::Parse(argc, argv);
    } catch (const Launcher::LaunchOptionsError& error) {
        std::fprintf(stderr, "quillo-farm: %s\nTry 'quillo-farm --help'.\n", error.what());
        return Launcher::LaunchOptions::kParseErrorExitCode;
    }
    if (options.help) {
        std::fputs(Launcher::LaunchOptions::HelpText().c_str(), stdout);
        return 0;
    }
#if !QUILLO_HAS_SDL
    if (!options.headless) {
        std::fputs(
            "quillo-farm: this build has no desktop window (QUILLO_BUILD_SDL is OFF); use --headless\n",
            stderr);
        return Launcher::LaunchOptions::kParseErrorExitCode;
    }
#endif

    const std::filesystem::path dataDir = ResolveDataDir(options);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::fprintf(stderr, "quillo-farm: cannot create the data folder %s: %s\n", dataDir.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    Engine::App app;
    app.SetPersistentDataPath(dataDir);
    app.Device().apiLevel = options.apiLevel;
    app.Device().model = options.deviceModel;
    app.Screen().cutouts = options.cutouts;
    app.SetScreenSize(options.windowWidth, options.windowHeight);
    Launcher::GameLaunch launch(app, options, dataDir);

    if (options.headless) {
        return Launcher::HeadlessLoop::Run(options, app);
    }
#if QUILLO_HAS_SDL
    Engine::Log::Info("Data folder: " + dataDir.string());
    Platform::Sdl::DesktopOptions desktop;
    desktop.windowWidth = options.windowWidth;
    desktop.windowHeight = options.windowHeight;
    desktop.spritesFile = options.contentDir / "sprites.json";
    desktop.screenshot = options.screenshot.value_or(std::filesystem::path());
    desktop.screenshotAfter = options.screenshotAfter;
    desktop.extraScreenshots = options.shots;
    desktop.seconds = options.seconds;
    desktop.launchTime = options.launchTime;
    return Platform::Sdl::RunDesktop(desktop, app);
#else
    return 0;
#endif
}
