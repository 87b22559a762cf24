/*
 * Turns the parser's exceptions into an empty optional and writes values back as text.
 */
#include "engine/json/Json.h"

#include <exception>

namespace Engine {

std::optional<Json> TryParse(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

std::string ToText(const Json& value) {
    // An indent of -1 keeps everything on one line.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
