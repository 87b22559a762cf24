/*
 * Reads the default text of a JSON key from the content folder and parses it only to validate it,
 * returning the text itself unchanged. An absent file gives the fallback, while an unreadable or
 * malformed one throws, so a broken table is not mistaken for a missing one.
 */
#include "game/core/config/RemoteDefaults.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace SDK {

std::string RemoteDefaults::JsonText(const std::filesystem::path& contentFolder, std::string_view key,
                                     std::string_view fallback) {
    const std::filesystem::path path = contentFolder / "remote" / (std::string(key) + ".json");
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined counts as absent.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::string(fallback);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    try {
        const auto parsed = nlohmann::ordered_json::parse(content);
        if (!parsed.is_object() && !parsed.is_array()) {
            throw std::runtime_error(path.string() + ":1: a remote table must be a JSON object or array");
        }
    } catch (const nlohmann::json::parse_error& parseError) {
        // The reported byte can lie one past the end when the text stops early, so it is clamped
        // before the newlines up to it are counted.
        const auto upTo = std::min<std::size_t>(parseError.byte, content.size());
        const auto line = 1 + std::count(content.begin(), content.begin() + static_cast<long>(upTo), '\n');
        throw std::runtime_error(path.string() + ":" + std::to_string(line) + ": " + parseError.what());
    }
    return content;
}

}  // namespace SDK
