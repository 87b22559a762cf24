/*
 * Builds an analytics parameter and its log text together in the constructor, so the sender only
 * reads finished values.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/text/InvariantNumber.h"
#include "platform/services/AnalyticsParameter.h"

namespace SDK {

// One typed analytics parameter for the back end, with its line for the developer log.
class EventParam {
public:
    // The name is copied into _parameter, not moved, because the log text still reads it
    // afterwards: ("level", 5) logs "level: 5".
    EventParam(std::string paramName, std::int64_t value)
        : _parameter{paramName, value}, _logText(paramName + ": " + std::to_string(value)) {}
    EventParam(std::string paramName, std::string value)
        : _parameter{paramName, value}, _logText(paramName + ": " + value) {}
    EventParam(std::string paramName, double value)
        : _parameter{paramName, value},
          _logText(paramName + ": " + Engine::InvariantNumber::ToString(value)) {}

    const Platform::AnalyticsParameter& GetEventParameter() const { return _parameter; }
    const std::string& GetParameterLog() const { return _logText; }
    const std::string& Name() const { return _parameter.name; }

    // Compares the parameters alone; the log text is derived from them.
    bool operator==(const EventParam& other) const { return _parameter == other._parameter; }

private:
    Platform::AnalyticsParameter _parameter;
    std::string _logText;
};

}  // namespace SDK
