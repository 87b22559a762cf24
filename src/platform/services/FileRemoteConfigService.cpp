#include "platform/services/FileRemoteConfigService.h"

#include <fstream>
#include <utility>

#include "engine/log/Log.h"

namespace Platform {

FileRemoteConfigService::FileRemoteConfigService(Engine::App& app, std::filesystem::path file,
                                                 double answerDelay)
    : StoredRemoteConfigService(app), _file(std::move(file)), _answerDelay(answerDelay) {}

void FileRemoteConfigService::Fetch(double, std::function<void()> onComplete) {
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) {
        Values unchanged;
        for (const auto& key : Keys()) {
            unchanged[key] = *GetString(key);
        }
        Answer(_answerDelay, RemoteFetchStatus::Success, std::move(unchanged), std::move(onComplete));
        return;
    }
    std::ifstream in(_file, std::ios::binary);
    const auto parsed = nlohmann::ordered_json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Warning("Remote config file " + _file.string() + " is not a JSON object of values");
        Answer(_answerDelay, RemoteFetchStatus::Failure, {}, std::move(onComplete));
        return;
    }
    Answer(_answerDelay, RemoteFetchStatus::Success, ValuesFromJson(parsed), std::move(onComplete));
}

}  // namespace Platform
