#pragma once

#include <string>

#include "engine/log/LogLevel.h"

namespace Headless {

// One line the engine log received, with its level.
struct LogLine {
    Engine::LogLevel level = Engine::LogLevel::Info;
    std::string text;
};

}  // namespace Headless
