#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/LifeToken.h"
#include "platform/services/IRemoteConfigService.h"

namespace Platform {

// The part every local remote-configuration service shares: fetched and active values, activation, and
// answers handed to the main thread after a delay of real time, as a real server's would arrive.
class StoredRemoteConfigService : public IRemoteConfigService {
public:
    // A key whose value is null is held without a text, so the reader sees a key of no type at all.
    using Values = std::map<std::string, std::optional<std::string>, std::less<>>;

    explicit StoredRemoteConfigService(Engine::App& app) : _app(app) {}

    RemoteFetchStatus LastFetchStatus() const override { return _status; }
    bool Activate() override;
    std::vector<std::string> Keys() const override;
    std::optional<std::string> GetString(std::string_view key) const override;

    // A JSON object of values as the service serves them: texts as they are, numbers and booleans as
    // their JSON text, objects and arrays as compact JSON; null entries are keys without a text.
    static Values ValuesFromJson(const nlohmann::ordered_json& object);

protected:
    // After delaySeconds of real time the fetch ends with this status (and, on success, these values);
    // onComplete runs at the start of the following frame. Values beyond the input limits fail the fetch.
    void Answer(double delaySeconds, RemoteFetchStatus status, Values values,
                std::function<void()> onComplete);

    Engine::App& _app;

private:
    RemoteFetchStatus _status = RemoteFetchStatus::NoFetchYet;
    std::optional<Values> _fetched;
    Values _active;
    Engine::Lifetime _life;
};

}  // namespace Platform
