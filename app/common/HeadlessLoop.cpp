/*
 * Drives the app with a fixed step instead of a clock, so game time depends on the frame count and
 * not on the machine's speed. While it runs, the log goes to stdout through a temporary sink; the
 * previous sink is put back at the end.
 */
#include "common/HeadlessLoop.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"

namespace Launcher {

int HeadlessLoop::Run(const LaunchOptions& options, Engine::App& app) {
    const Engine::Log::Sink previous =
        Engine::Log::SetSink([](Engine::LogLevel level, std::string_view line) {
            const char* prefix = level == Engine::LogLevel::Error     ? "error: "
                                 : level == Engine::LogLevel::Warning ? "warning: "
                                                                      : "";
            // A string_view need not end in a null character, so its length is passed along.
            std::printf("%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        });
    Engine::Log::Info("Data folder: " + app.PersistentDataPath().string());
    if (options.seed) {
        Engine::Log::Info("Random seed: " + std::to_string(*options.seed));
    }
    const double seconds = options.seconds.value_or(LaunchOptions::kDefaultHeadlessSeconds);
    // A part of a frame counts as a whole one: 0.01 s is 0.6 of a step and runs 1 frame. The small
    // subtraction keeps a rounding error, such as 600.0000000001, from becoming frame 601.
    const auto frames = static_cast<long long>(std::ceil(seconds / kStep - 1e-9));
    const auto started = std::chrono::steady_clock::now();
    long long ran = 0;
    for (; ran < frames && !app.IsQuitting(); ++ran) {
        app.Frame(kStep);
    }
    app.Quit();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    Engine::Log::Info("Headless: " + std::to_string(ran) + " frames, " +
                      Engine::InvariantNumber::ToFixed(app.Time(), 2, true) + " s of game time in " +
                      std::to_string(ms) + " ms");
    std::fflush(stdout);
    Engine::Log::SetSink(previous);
    return 0;
}

}  // namespace Launcher
