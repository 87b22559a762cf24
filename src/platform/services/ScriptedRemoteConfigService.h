#pragma once

#include <deque>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "platform/services/StoredRemoteConfigService.h"

namespace Platform {

// The tests' remote configuration: each fetch takes the next scripted answer (success with values,
// failure, or no answer ever); a fetch beyond the script fails at once.
class ScriptedRemoteConfigService : public StoredRemoteConfigService {
public:
    explicit ScriptedRemoteConfigService(Engine::App& app) : StoredRemoteConfigService(app) {}

    // values: a JSON object, served as ValuesFromJson describes.
    void QueueSuccess(const nlohmann::ordered_json& values, double delaySeconds = 0.0);
    void QueueFailure(double delaySeconds = 0.0);
    void QueueNoAnswer();

    void Fetch(double cacheAgeSeconds, std::function<void()> onComplete) override;

    int FetchCount() const { return _fetchCount; }
    double LastCacheAge() const { return _lastCacheAge; }

private:
    struct Scripted {
        RemoteFetchStatus status = RemoteFetchStatus::Failure;
        Values values;
        double delaySeconds = 0.0;
        bool answers = true;
    };

    std::deque<Scripted> _script;
    int _fetchCount = 0;
    double _lastCacheAge = -1.0;
};

}  // namespace Platform
