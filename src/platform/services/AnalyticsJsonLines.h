#pragma once

#include <filesystem>

#include "platform/services/AnalyticsCall.h"

namespace Platform {

// The desktop stand-ins' record of what the game told the analytics services: one JSON object a line, so
// no value (a remote text, a campaign name) can break a line or add one.
class AnalyticsJsonLines {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsJsonLines(std::filesystem::path file) : _file(std::move(file)) {}
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataFolder) {
        return dataFolder / kFileName;
    }

    // Appends the call; a file that cannot be written is reported once in the log.
    void Write(const AnalyticsCall& call);
    // The line Write appends, without its line end.
    static std::string ToLine(const AnalyticsCall& call);

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    bool _reportedFailure = false;
};

}  // namespace Platform
