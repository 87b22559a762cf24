/*
 * Reads the tutorials' look from JSON on top of the defaults in the structs. Load turns the file
 * into text and Parse hands the arrow and farm objects to their own readers, with ReadFarm passing
 * the swipe hand on once more. Each reader walks the keys that are present, writes a value after
 * checking it, and otherwise adds a message to the shared error list and carries on. One bad entry
 * therefore costs neither the other settings nor the remaining messages.
 */
#include "game/scene/TutorialContent.h"

#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/scene/SortingLayer.h"

namespace Scenes {
namespace {

// Writes straight into the arrow, which arrives filled with defaults, so a key that is absent or
// refused leaves its field as it was. A key outside the known set is reported too, which brings
// misspelt names to light.
void ReadArrow(const Engine::Json& json, const std::string& where, TutorialContent::Arrow& arrow,
               std::vector<std::string>& errors) {
    const auto error = [&](const std::string& problem) { errors.push_back(where + ": " + problem); };
    for (const auto& [key, value] : json.items()) {
        if (key == "sprite") {
            // The type is tested before get, since reading a non-string as a string would throw
            // instead of adding a message.
            if (value.is_string() && !value.get<std::string>().empty()) {
                arrow.sprite = value.get<std::string>();
            } else {
                error("sprite must be a name");
            }
        } else if (key == "size") {
            if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number() &&
                value[0].get<double>() > 0.0 && value[1].get<double>() > 0.0) {
                arrow.size = {value[0].get<float>(), value[1].get<float>()};
            } else {
                error("size must be [width, height], both positive");
            }
        } else if (key == "sortingLayer") {
            // Find signals an unknown layer with a negative index, so zero counts as a valid
            // layer.
            if (value.is_string() && Engine::SortingLayer::Find(value.get<std::string>()) >= 0) {
                arrow.sortingLayer = value.get<std::string>();
            } else {
                error("unknown sorting layer " + value.dump());
            }
        } else if (key == "sortingOrder") {
            // The test is on the JSON type, not the value: 100 is accepted, while 100.0 is a
            // floating-point number and is refused.
            if (value.is_number_integer()) {
                arrow.sortingOrder = value.get<int>();
            } else {
                error("sortingOrder must be a whole number");
            }
        } else if (key == "bobDistance" || key == "bobPeriod") {
            // Zero is allowed for both here, unlike the swipe hand's travel and period, which must
            // be above zero.
            if (value.is_number() && value.get<double>() >= 0.0) {
                (key == "bobDistance" ? arrow.bobDistance : arrow.bobPeriod) = value.get<float>();
            } else {
                error(key + " must be a number, zero or more");
            }
        } else {
            error("\"" + key + "\" is not a property of the arrow");
        }
    }
}

// Reads two or three numbers, with z becoming 0 when it is left out: [1, 2] gives (1, 2, 0). The
// point is written after every element has passed, so on false the caller's value is untouched.
bool ReadPoint(const Engine::Json& value, Engine::Vector3& point) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        return false;
    }
    for (const auto& each : value) {
        if (!each.is_number()) {
            return false;
        }
    }
    point = {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
    return true;
}

// Follows the same pattern as ReadArrow: defaults stay unless a checked value replaces them, and
// each problem is reported under the given prefix.
void ReadSwipeHand(const Engine::Json& json, const std::string& where, TutorialContent::SwipeHand& hand,
                   std::vector<std::string>& errors) {
    const auto error = [&](const std::string& problem) { errors.push_back(where + ": " + problem); };
    for (const auto& [key, value] : json.items()) {
        if (key == "sprite") {
            if (value.is_string() && !value.get<std::string>().empty()) {
                hand.sprite = value.get<std::string>();
            } else {
                error("sprite must be a name");
            }
        } else if (key == "size" || key == "offset") {
            Engine::Vector3 point;
            // Size and offset share the reader but not the range: an offset may be zero or
            // negative, while both sides of a size must be above zero.
            if (ReadPoint(value, point) && (key == "offset" || (point.x > 0.0f && point.y > 0.0f))) {
                (key == "size" ? hand.size : hand.offset) = {point.x, point.y};
            } else {
                error(key + " must be [x, y]" + (key == "size" ? ", both positive" : ""));
            }
        } else if (key == "travel" || key == "period") {
            if (value.is_number() && value.get<double>() > 0.0) {
                (key == "travel" ? hand.travel : hand.period) = value.get<float>();
            } else {
                error(key + " must be a positive number");
            }
        } else if (key == "sortingLayer") {
            if (value.is_string() && Engine::SortingLayer::Find(value.get<std::string>()) >= 0) {
                hand.sortingLayer = value.get<std::string>();
            } else {
                error("unknown sorting layer " + value.dump());
            }
        } else if (key == "sortingOrder") {
            if (value.is_number_integer()) {
                hand.sortingOrder = value.get<int>();
            } else {
                error("sortingOrder must be a whole number");
            }
        } else {
            error("\"" + key + "\" is not a property of the swipe hand");
        }
    }
}

// Unlike the arrow and hand readers, this one skips a "_comment" key, so notes can stand in the
// farm object but are reported as unknown inside those two.
void ReadFarm(const Engine::Json& json, const std::string& where, TutorialContent::Farm& farm,
              std::vector<std::string>& errors) {
    const auto error = [&](const std::string& problem) { errors.push_back(where + ": " + problem); };
    for (const auto& [key, value] : json.items()) {
        if (key == "_comment") {
            continue;
        }
        // The object test is part of the condition, so a known name with another kind of value
        // falls through to the last branch and is reported there.
        if (key == "arrowPlaces" && value.is_object()) {
            for (const auto& [place, point] : value.items()) {
                Engine::Vector3 read;
                if (ReadPoint(point, read)) {
                    // Place names are not checked against a list; they become the map's keys as
                    // written. A malformed point is left out of the map while its neighbours are
                    // kept.
                    farm.arrowPlaces[place] = read;
                } else {
                    error("arrowPlaces: " + place + " must be [x, y] or [x, y, z]");
                }
            }
        } else if (key == "swipeHand" && value.is_object()) {
            // The prefix grows at each level, so a message reads like "tutorial.json: farm:
            // swipeHand: travel must be a positive number", after whatever folder the path has.
            ReadSwipeHand(value, where + ": swipeHand", farm.swipeHand, errors);
        } else if (key == "tractorDropHeight" || key == "tractorDropSeconds") {
            if (value.is_number() && value.get<double>() > 0.0) {
                (key == "tractorDropHeight" ? farm.tractorDropHeight : farm.tractorDropSeconds) =
                    value.get<float>();
            } else {
                error(key + " must be a positive number");
            }
        } else {
            error("\"" + key + "\" is not a part of the farm tutorial's look");
        }
    }
}

}  // namespace

// A file that cannot be opened yields the complete set of defaults plus one error, so the caller
// gets usable content either way and has to look at errors to learn of the failure.
TutorialContent TutorialContent::Load(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    const std::filesystem::path path = folder / kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot be opened");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string(), errors);
}

// Works on text alone, with sourceName used just to label messages, so content can be parsed
// without a file. Errors are appended, never cleared, and one list can collect the problems of
// several sources.
TutorialContent TutorialContent::Parse(std::string_view text, const std::string& sourceName,
                                       std::vector<std::string>& errors) {
    TutorialContent content;
    std::string parseError;
    auto json = Engine::TryParse(text, &parseError);
    if (!json) {
        errors.push_back(sourceName + ": " + parseError);
        return content;
    }
    // Valid JSON can still be an array or a bare number, which has no named parts to read, so the
    // defaults are returned.
    if (!json->is_object()) {
        errors.push_back(sourceName + ": must be an object");
        return content;
    }
    for (const auto& [name, value] : json->items()) {
        if (name == "_comment") {
            continue;
        }
        if (name == "arrow" && value.is_object()) {
            ReadArrow(value, sourceName + ": arrow", content.arrow, errors);
        } else if (name == "farm" && value.is_object()) {
            ReadFarm(value, sourceName + ": farm", content.farm, errors);
        } else {
            errors.push_back(sourceName + ": " + name + ": is not a part of the tutorials' look");
        }
    }
    return content;
}

}  // namespace Scenes
