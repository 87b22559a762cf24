#pragma once

#include <functional>
#include <string_view>

#include "engine/log/LogLevel.h"

namespace Engine {

// The engine log: plain lines to one replaceable sink (stderr by default; tests record it).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Returns the previous sink so a scope can put it back.
    static Sink SetSink(Sink sink);
    static void ResetSink();
};

}  // namespace Engine
