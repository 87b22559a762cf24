/*
 * Writes each analytics call as one line of JSON: Write opens the file for appending, adds the
 * line ToLine builds, and closes it again on return.
 */
#include "platform/services/AnalyticsJsonLines.h"

#include <fstream>
#include <variant>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace Platform {

std::string AnalyticsJsonLines::ToLine(const AnalyticsCall& call) {
    Engine::Json line = Engine::Json::object();
    line["service"] = call.service;
    line["call"] = call.call;
    line["name"] = call.name;
    // A list, not an object: an event may carry one name twice.
    Engine::Json params = Engine::Json::array();
    for (const AnalyticsParameter& param : call.params) {
        Engine::Json entry = Engine::Json::object();
        entry["name"] = param.name;
        entry["kind"] = param.KindName();
        // The visitor keeps the held type, so the integer 5 is written as 5 and the text "5" as a
        // quoted string.
        std::visit([&entry](const auto& value) { entry["value"] = value; }, param.value);
        params.push_back(std::move(entry));
    }
    line["params"] = std::move(params);
    if (call.value) {
        line["value"] = *call.value;
    }
    if (!call.currency.empty()) {
        line["currency"] = call.currency;
    }
    return Engine::ToText(line);
}

void AnalyticsJsonLines::Write(const AnalyticsCall& call) {
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    out << ToLine(call) << '\n';
    // Pushes the buffered line out now, so that a failed write shows in the stream's state tested
    // below.
    out.flush();
    if (!out && !_reportedFailure) {
        _reportedFailure = true;
        Engine::Log::Warning("Analytics stand-in: cannot write " + _file.string());
    }
}

}  // namespace Platform
