#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Platform {

// One typed value of an analytics call: integer, floating or text, as the analytics libraries take them.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    bool operator==(const AnalyticsParameter&) const = default;

    // "int", "float" or "text": how the value travels.
    const char* KindName() const {
        switch (value.index()) {
            case 0:
                return "int";
            case 1:
                return "float";
            default:
                return "text";
        }
    }
};

}  // namespace Platform
