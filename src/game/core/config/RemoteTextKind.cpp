#include "game/core/config/RemoteTextKind.h"

#include <nlohmann/json.hpp>

#include "game/utils/Parser.h"

namespace SDK {

bool IsWellFormedRemoteText(RemoteTextKind kind, std::string_view text) {
    switch (kind) {
        case RemoteTextKind::Plain:
            return true;
        case RemoteTextKind::Json: {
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

}  // namespace SDK
