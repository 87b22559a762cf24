#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"
#include "platform/services/AnalyticsTextMap.h"

namespace Platform {

// One call the game made on an analytics service, as the stand-ins write it and the fakes record it.
struct AnalyticsCall {
    // "backend", "attribution", "game_analytics" or "social".
    std::string service;
    // "event" for an event; otherwise the call's own name ("set_collection", "start", ...).
    std::string call;
    // The event or property name; for switches, empty.
    std::string name;
    std::vector<AnalyticsParameter> params;
    // The social service's value to sum, or a purchase's amount.
    std::optional<double> value;
    std::string currency;

    bool IsEvent() const { return call == "event"; }
    // The first parameter of that name, or null.
    const AnalyticsParameter* Find(const std::string& paramName) const {
        for (const AnalyticsParameter& param : params) {
            if (param.name == paramName) {
                return &param;
            }
        }
        return nullptr;
    }
};

// Text values as text parameters, kept in order.
inline std::vector<AnalyticsParameter> ToParameters(const AnalyticsTextMap& values) {
    std::vector<AnalyticsParameter> params;
    params.reserve(values.size());
    for (const auto& [name, value] : values) {
        params.push_back({name, value});
    }
    return params;
}

}  // namespace Platform
