#pragma once

#include <filesystem>

#include "engine/time/DateTime.h"

namespace Headless {

// How a HeadlessPlatform starts.
struct HeadlessOptions {
    // Empty: a fresh temporary folder that lives as long as the platform.
    std::filesystem::path dataFolder;
    // The wall clock's start.
    Engine::DateTime now = Engine::DateTime(2027, 1, 4, 9, 0, 0);
    // The wall clock moves with the real time of the frames run, so "now" follows play.
    bool wallClockFollowsFrames = true;
    // Passes log lines on to the sink that was in place (stderr) besides recording them.
    bool echoLog = false;
};

}  // namespace Headless
