/*
 * Turns the configuration file into the answer of a fetch, reading it afresh each time. The file
 * passes a size limit, a check of its text and then the parser, and the first one it fails decides
 * the answer. Each path ends in exactly one delayed answer that takes over the completion
 * callback.
 */
#include "platform/services/FileRemoteConfigService.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "platform/services/RemoteInputLimits.h"

namespace Platform {

FileRemoteConfigService::FileRemoteConfigService(Engine::App& app, std::filesystem::path file,
                                                 double answerDelay)
    : StoredRemoteConfigService(app), _file(std::move(file)), _answerDelay(answerDelay) {}

void FileRemoteConfigService::Fetch(double, std::function<void()> onComplete) {
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) {
        Values unchanged;
        // With no file, the active values are handed back as a successful fetch, so the
        // configuration keeps its keys instead of becoming empty.
        for (const auto& key : Keys()) {
            unchanged[key] = GetString(key);
        }
        Answer(_answerDelay, RemoteFetchStatus::Success, std::move(unchanged), std::move(onComplete));
        return;
    }
    // Checked before parsing: a file nested too deep or with too many keys costs the parser (and the
    // serializer after it) far more than any real configuration.
    std::string text;
    std::optional<std::string> problem;
    // The size is tested before reading, so an oversized file is never loaded into memory. If the
    // size can't be read, the call returns the largest possible number and the file is refused
    // here too.
    if (std::filesystem::file_size(_file, error) > RemoteInputLimits::kMaxTextBytes) {
        problem = "larger than " + std::to_string(RemoteInputLimits::kMaxTextBytes) + " bytes";
    } else {
        std::ifstream in(_file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        problem = RemoteInputLimits::CheckDocument(text);
    }
    if (problem) {
        Engine::Log::Warning("Remote config file " + _file.string() + " is refused: " + *problem);
        Answer(_answerDelay, RemoteFetchStatus::Failure, {}, std::move(onComplete));
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    // Valid JSON such as [1, 2] parses but is no object, so it fails as well.
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Warning("Remote config file " + _file.string() + " is not a JSON object of values");
        Answer(_answerDelay, RemoteFetchStatus::Failure, {}, std::move(onComplete));
        return;
    }
    Answer(_answerDelay, RemoteFetchStatus::Success, ValuesFromJson(parsed), std::move(onComplete));
}

}  // namespace Platform
