/*
 * Collects log lines by swapping its own callback into the engine log's sink and keeping the sink
 * it replaced. Incoming lines go through Write, and the queries and setters share its mutex, so
 * lines may arrive from other threads meanwhile.
 */
#include "platform/headless/LogRecorder.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Headless {

// Installing the sink comes last, since _previous is declared after the mutex, list, limit and
// echo flag that Write uses.
LogRecorder::LogRecorder(bool echo)
    : _echo(echo), _previous(Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
          Write(level, text);
      })) {}

// Recorders that overlap must end in reverse order of creation, or an older sink is put back too
// early.
LogRecorder::~LogRecorder() {
    Engine::Log::SetSink(std::move(_previous));
}

void LogRecorder::Write(Engine::LogLevel level, std::string_view text) {
    bool echo = false;
    {
        std::lock_guard lock(_mutex);
        _lines.push_back({level, std::string(text)});
        KeepWithinLimit(_lines, _limit);
        // Copied under the lock so the previous sink runs outside it; a sink that called back into
        // this recorder would otherwise deadlock.
        echo = _echo;
    }
    if (echo && _previous) {
        _previous(level, text);
    }
}

std::vector<LogLine> LogRecorder::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool LogRecorder::Has(std::string_view substring) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& line) { return line.text.find(substring) != std::string::npos; });
}

bool LogRecorder::Has(Engine::LogLevel level, std::string_view substring) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(substring) != std::string::npos;
    });
}

void LogRecorder::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void LogRecorder::SetLimit(std::size_t lines) {
    std::lock_guard lock(_mutex);
    _limit = lines;
    // Trims at once: 100 lines under a new limit of 10 drop 95 and keep the newest 5.
    KeepWithinLimit(_lines, _limit);
}

void LogRecorder::SetEcho(bool echo) {
    std::lock_guard lock(_mutex);
    _echo = echo;
}

}  // namespace Headless
