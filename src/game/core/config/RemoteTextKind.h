#pragma once

#include <cstdint>
#include <string_view>

namespace SDK {

// What a remote text holds, so that a fetched text can be checked before it replaces a good one.
enum class RemoteTextKind : std::uint8_t { Plain, Json, IntList, DoubleList };

// Plain text is always well formed; JSON must be one object or array; lists must parse whole.
bool IsWellFormedRemoteText(RemoteTextKind kind, std::string_view text);
// Integer lists are levels and ranks: none negative, none below the one before. Number lists are prices:
// none negative. Other texts are checked by their readers.
bool IsRemoteTextInRange(RemoteTextKind kind, std::string_view text);

}  // namespace SDK
