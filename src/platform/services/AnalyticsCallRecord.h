#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsCall.h"

namespace Platform {

// What the scripted analytics services were told, in one timeline across the services, so tests can read
// the order of a happening's events over the back end, attribution and social services.
class AnalyticsCallRecord {
public:
    void Add(AnalyticsCall call) {
        _calls.push_back(std::move(call));
        if (onAdd) {
            onAdd(_calls.back());
        }
    }
    // Called with each call as it is recorded, for tests that look at the game's state at that moment.
    std::function<void(const AnalyticsCall&)> onAdd;
    const std::vector<AnalyticsCall>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

    // Events (and purchases) only, each as "service:name".
    std::vector<std::string> EventLines() const {
        std::vector<std::string> lines;
        for (const AnalyticsCall& call : _calls) {
            if (call.IsEvent() || call.call == "purchase") {
                lines.push_back(call.service + ":" + (call.IsEvent() ? call.name : "purchase"));
            }
        }
        return lines;
    }
    // The last event of that service and name, or null.
    const AnalyticsCall* LastEvent(std::string_view service, std::string_view name) const {
        for (auto it = _calls.rbegin(); it != _calls.rend(); ++it) {
            if (it->IsEvent() && it->service == service && it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }
    int Count(std::string_view service, std::string_view call) const {
        int count = 0;
        for (const AnalyticsCall& entry : _calls) {
            count += entry.service == service && entry.call == call ? 1 : 0;
        }
        return count;
    }

private:
    std::vector<AnalyticsCall> _calls;
};

}  // namespace Platform
