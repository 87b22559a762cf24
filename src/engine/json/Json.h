#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Every document the game reads keeps its keys in document order, so this is the only JSON type it uses.
using Json = nlohmann::ordered_json;

// Never throws; on failure error (when given) receives the parser's message with its line and column.
std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr);

// Compact text; invalid UTF-8 in strings becomes U+FFFD instead of throwing.
std::string ToText(const Json& value);

}  // namespace Engine
