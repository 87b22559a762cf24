#pragma once

#include "common/LaunchOptions.h"

namespace Engine {
class App;
}

namespace Launcher {

// Runs an app without a window: frames of 1/60 s, as fast as the machine goes, with the log on stdout.
class HeadlessLoop {
public:
    static constexpr double kStep = 1.0 / 60.0;

    // Returns the process exit code.
    static int Run(const LaunchOptions& options, Engine::App& app);
};

}  // namespace Launcher
