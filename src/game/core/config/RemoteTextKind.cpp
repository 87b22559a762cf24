/*
 * Checks remote texts in two stages: first whether a text parses as its kind, then whether the
 * numbers in a list are usable. Both stages parse the text afresh and keep no state, so either can
 * be called alone.
 */
#include "game/core/config/RemoteTextKind.h"

#include <cmath>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "game/utils/Parser.h"

namespace SDK {

bool IsWellFormedRemoteText(RemoteTextKind kind, std::string_view text) {
    switch (kind) {
        case RemoteTextKind::Plain:
            return true;
        case RemoteTextKind::Json: {
            // With exceptions turned off, a syntax error comes back as a discarded value. The type
            // test then refuses bare values such as 5 or "a".
            const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
            return !parsed.is_discarded() && (parsed.is_object() || parsed.is_array());
        }
        case RemoteTextKind::IntList:
            return Utils::Parser::ParseCommaConfig(text).has_value();
        case RemoteTextKind::DoubleList:
            return Utils::Parser::ParseDoubleCommaConfig(text).has_value();
    }
    return false;
}

bool IsRemoteTextInRange(RemoteTextKind kind, std::string_view text) {
    if (kind == RemoteTextKind::IntList) {
        const auto levels = Utils::Parser::ParseCommaConfig(text);
        if (!levels) {
            return false;
        }
        for (std::size_t i = 0; i < levels->size(); ++i) {
            // Equal neighbours pass: "4,15,15" is accepted, "4,15,9" is refused.
            if ((*levels)[i] < 0 || (i > 0 && (*levels)[i] < (*levels)[i - 1])) {
                return false;
            }
        }
        return true;
    }
    if (kind == RemoteTextKind::DoubleList) {
        const auto prices = Utils::Parser::ParseDoubleCommaConfig(text);
        if (!prices) {
            return false;
        }
        for (double price : *prices) {
            // Negating the comparison also catches NaN, which "price < 0.0" would let through.
            if (!(price >= 0.0) || !std::isfinite(price)) {
                return false;
            }
        }
        return true;
    }
    return true;
}

}  // namespace SDK
