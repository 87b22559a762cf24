// The desktop and headless entry point.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/DataFolder.h"
#include "common/GameLaunch.h"
#include "common/HeadlessLoop.h"
#include "common/LaunchOptions.h"
#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/random/SeededRandom.h"
#include "game/core/Game.h"

#if QUILLO_HAS_SDL
#include "platform/sdl/RunDesktop.h"
#endif

namespace {

// An explicit folder from the options wins in every run. Otherwise a windowed SDL run asks the
// platform, and an empty answer there falls through to the last line. A headless run skips the
// platform's folder and gets the relative quillo-data, which depends on the working directory.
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
    // Without SDL only a headless run gets past this check, so anything else ends here with the
    // parse error's exit code, before a data folder is touched.
    if (!options.headless) {
        std::fputs(
            "quillo-farm: this build has no desktop window (QUILLO_BUILD_SDL is OFF); use --headless\n",
            stderr);
        return Launcher::LaunchOptions::kParseErrorExitCode;
    }
#endif

    const std::filesystem::path dataDir = ResolveDataDir(options);
    // Prepare returns a problem text or nothing. It runs before the app exists, so a folder that
    // cannot be used ends the program before any game state is built on it.
    if (const auto problem = Launcher::DataFolder::Prepare(dataDir)) {
        const std::string text = "quillo-farm: " + *problem +
                                 ". Progress could not be saved; name another "
                                 "folder with --data-dir.";
        std::fprintf(stderr, "%s\n", text.c_str());
#if QUILLO_HAS_SDL
        if (!options.headless) {
            Platform::Sdl::ShowStartupError("Quillo Farm cannot start", text);
        }
#endif
        return Launcher::DataFolder::kUnusableExitCode;
    }

    Engine::App app;
    // The seed goes to the log so a bug report can replay the run with --seed.
    options.seed = options.seed.value_or(Engine::SeededRandom::FreshSeed());
    // The chosen seed was written back into options, so the generator, GameLaunch and the log line
    // below share one value, and the optional is sure to be filled when it is dereferenced.
    app.SetRandom(std::make_unique<Engine::SeededRandom>(*options.seed));
    app.SetPersistentDataPath(dataDir);
    app.Device().apiLevel = options.apiLevel;
    app.Device().model = options.deviceModel;
    app.Screen().cutouts = options.cutouts;
    app.SetScreenSize(options.windowWidth, options.windowHeight);
    // A named local, so it lives through whichever loop runs below. Being declared after app, it
    // is destroyed before it.
    Launcher::GameLaunch launch(app, options, dataDir);

    if (options.headless) {
        return Launcher::HeadlessLoop::Run(options, app);
    }
#if QUILLO_HAS_SDL
    Engine::Log::Info("Data folder: " + dataDir.string());
    Engine::Log::Info("Random seed: " + std::to_string(*options.seed));
    Platform::Sdl::DesktopOptions desktop;
    desktop.windowWidth = options.windowWidth;
    desktop.windowHeight = options.windowHeight;
    desktop.spritesFile = options.contentDir / "sprites.json";
    // No requested screenshot becomes an empty path.
    desktop.screenshot = options.screenshot.value_or(std::filesystem::path());
    desktop.screenshotAfter = options.screenshotAfter;
    desktop.extraScreenshots = options.shots;
    desktop.seconds = options.seconds;
    desktop.launchTime = options.launchTime;
    // A callback rather than a value: the language is read from the game at each call, not fixed
    // here before the loop starts.
    desktop.language = [] { return Core::Game::Localization().Language(); };
    return Platform::Sdl::RunDesktop(desktop, app);
#else
    return 0;
#endif
}
