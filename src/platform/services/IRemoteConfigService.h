#pragma once

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/InvariantNumber.h"

namespace Platform {

enum class RemoteFetchStatus : std::uint8_t { NoFetchYet, Success, Failure };

// The remote-configuration service: fetches the whole configuration from its server, keeps what it
// fetched apart until it is activated, and serves the active values by key as texts.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // Values fetched less than cacheAgeSeconds ago may be served again; zero always asks the server.
    // onComplete runs once, on the main thread, when the fetch has succeeded or failed.
    virtual void Fetch(double cacheAgeSeconds, std::function<void()> onComplete) = 0;
    virtual RemoteFetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the active ones; true when that changed anything.
    virtual bool Activate() = 0;
    // Every key of the active configuration.
    virtual std::vector<std::string> Keys() const = 0;
    // The active value's text; nullopt for a key the configuration does not hold.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;

    // Typed reads over the text: nullopt when the key is absent or its text is not of that type.
    std::optional<std::int64_t> GetInt64(std::string_view key) const {
        const auto text = GetString(key);
        return text ? Engine::InvariantNumber::TryParseInt64(*text) : std::nullopt;
    }
    // "true" and "1" are true, "false" and "0" false, in any letter case and with surrounding spaces.
    std::optional<bool> GetBool(std::string_view key) const {
        const auto text = GetString(key);
        if (!text) {
            return std::nullopt;
        }
        std::string word;
        for (char c : *text) {
            if (!std::isspace(static_cast<unsigned char>(c))) {
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        if (word == "true" || word == "1") {
            return true;
        }
        if (word == "false" || word == "0") {
            return false;
        }
        return std::nullopt;
    }
};

}  // namespace Platform
