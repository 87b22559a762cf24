/*
 * Turns the JSON text of a cycle into window and module names, strictly: one bad entry refuses the
 * whole list instead of shortening it. Read puts the fallback on top of Parse, trying the key's
 * value first and its compiled default second.
 */
#include "game/offers/CycleJson.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace Interface::ConfigurableComponents {

std::optional<std::vector<ViewSettings>> CycleJson::Parse(std::string_view text, std::string& error) {
    const std::optional<Engine::Json> json = Engine::TryParse(text, &error);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_array()) {
        error = std::string("expected an array, found ") + json->type_name();
        return std::nullopt;
    }
    std::vector<ViewSettings> cycle;
    for (const Engine::Json& entry : *json) {
        if (!entry.is_object() || !entry.contains("window") || !entry["window"].is_string()) {
            error = "an entry without a window name: " + Engine::ToText(entry);
            return std::nullopt;
        }
        ViewSettings settings{entry["window"].get<std::string>(), std::nullopt};
        // A missing or null module means a window without one; any other value that is not text
        // refuses the list.
        if (entry.contains("module") && entry["module"].is_string()) {
            settings.module = entry["module"].get<std::string>();
        } else if (entry.contains("module") && !entry["module"].is_null()) {
            error = "a module name that is no text: " + Engine::ToText(entry);
            return std::nullopt;
        }
        cycle.push_back(std::move(settings));
    }
    return cycle;
}

std::vector<ViewSettings> CycleJson::Read(const std::string& key, const std::string& value,
                                          const std::string& defaultValue) {
    std::string error;
    std::optional<std::vector<ViewSettings>> cycle = Parse(value, error);
    if (cycle && !cycle->empty()) {
        return std::move(*cycle);
    }
    // An empty list parses without an error, so its reason is supplied here.
    Engine::Log::Error("[Configurable Components] \"" + key + "\" cannot be used (" +
                       (cycle ? std::string("an empty list") : error) + "); the compiled cycle is used");
    // The default goes through the same parser. If it fails as well, the result is an empty list,
    // which a caller must check before taking a remainder by its size.
    cycle = Parse(defaultValue, error);
    return cycle.value_or(std::vector<ViewSettings>{});
}

}  // namespace Interface::ConfigurableComponents
