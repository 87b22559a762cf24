#pragma once

#include <filesystem>
#include <functional>

#include "engine/app/App.h"
#include "platform/services/StoredRemoteConfigService.h"

namespace Platform {

// The desktop's remote configuration: each fetch reads a JSON object of values from a file, so a
// developer can change remote values between runs. A missing file means the server has nothing new.
class FileRemoteConfigService : public StoredRemoteConfigService {
public:
    static constexpr double kAnswerDelay = 0.5;
    static constexpr const char* kDefaultFileName = "remote_config.json";

    FileRemoteConfigService(Engine::App& app, std::filesystem::path file, double answerDelay = kAnswerDelay);

    // The file a run uses when no other is given: "remote_config.json" in the data folder.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataFolder) {
        return dataFolder / kDefaultFileName;
    }

    // The cache age does not matter: the file is read at every fetch. A file that is not a JSON object
    // fails the fetch (with a warning in the log).
    void Fetch(double cacheAgeSeconds, std::function<void()> onComplete) override;

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    double _answerDelay;
};

}  // namespace Platform
