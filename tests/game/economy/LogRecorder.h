/*
 * Swaps the engine's log sink for one that keeps each line with its level, so that a test can ask
 * for the lines of one level in the order they were written.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace EconomyTests {

// Records the log lines written while it lives, then puts the previous sink back.
class LogRecorder {
public:
    LogRecorder()
        : _previous(Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
              _lines.emplace_back(level, std::string(line));
          })) {}
    ~LogRecorder() { Engine::Log::SetSink(std::move(_previous)); }
    // The installed sink captures this, so the object must stay where it was built; deleting the
    // copies rules out moves too.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<std::string> Lines(Engine::LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& [lineLevel, line] : _lines) {
            if (lineLevel == level) {
                lines.push_back(line);
            }
        }
        return lines;
    }

private:
    std::vector<std::pair<Engine::LogLevel, std::string>> _lines;
    Engine::Log::Sink _previous;
};

}  // namespace EconomyTests
