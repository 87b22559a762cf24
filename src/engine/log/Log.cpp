/*
 * Passes log lines to one process-wide sink, which starts as stderr output and can be swapped.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // An empty std::function would throw when called, so an empty sink drops the line.
    if (auto& sink = CurrentSink()) {
        sink(level, line);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::ResetSink() {
    CurrentSink() = WriteToStderr;
}

}  // namespace Engine
