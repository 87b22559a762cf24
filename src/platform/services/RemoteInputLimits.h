#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/StoredRemoteConfigService.h"

namespace Platform {

// What a remote configuration may hold: a real one stays far below each limit, and one beyond them would
// cost seconds to parse or overflow the stack, so the fetch fails instead.
class RemoteInputLimits {
public:
    static constexpr std::size_t kMaxTextBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxKeys = 10000;
    static constexpr std::size_t kMaxValueBytes = 64 * 1024;

    // The reason a configuration document is refused, read in one pass without parsing; nullopt when it
    // is within the limits (it may still not be valid JSON).
    static std::optional<std::string> CheckDocument(std::string_view text);
    // The same for values served as texts: how many there are and how long each one is.
    static std::optional<std::string> CheckValues(const StoredRemoteConfigService::Values& values);
};

}  // namespace Platform
