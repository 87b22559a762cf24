#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace SDK {

// One typed analytics parameter.
struct EventParam {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    bool operator==(const EventParam&) const = default;
};

}  // namespace SDK
