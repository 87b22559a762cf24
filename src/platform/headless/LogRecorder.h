#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "platform/headless/LogLine.h"
#include "platform/headless/RecordLimit.h"

namespace Headless {

// Takes the engine log's sink while it lives, keeping its lines in order (the newest, within a limit) (and
// passing it on to the previous sink when echoing), then puts the previous sink back. Service threads may log
// too.
class LogRecorder {
public:
    explicit LogRecorder(bool echo = false);
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    ~LogRecorder();

    std::vector<LogLine> Lines() const;
    bool Has(std::string_view substring) const;
    bool Has(Engine::LogLevel level, std::string_view substring) const;
    void Clear();
    void SetEcho(bool echo);
    // Past this many lines the oldest go (see KeepWithinLimit).
    void SetLimit(std::size_t lines);

private:
    void Write(Engine::LogLevel level, std::string_view text);

    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    std::size_t _limit = kDefaultRecordLimit;
    bool _echo;
    Engine::Log::Sink _previous;
};

}  // namespace Headless
