#include "game/scene/TutorialContent.h"

#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/scene/SortingLayer.h"

namespace Scenes {
namespace {

void ReadArrow(const Engine::Json& json, const std::string& where, TutorialContent::Arrow& arrow,
               std::vector<std::string>& errors) {
    const auto error = [&](const std::string& problem) { errors.push_back(where + ": " + problem); };
    for (const auto& [key, value] : json.items()) {
        if (key == "sprite") {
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
            if (value.is_string() && Engine::SortingLayer::Find(value.get<std::string>()) >= 0) {
                arrow.sortingLayer = value.get<std::string>();
            } else {
                error("unknown sorting layer " + value.dump());
            }
        } else if (key == "sortingOrder") {
            if (value.is_number_integer()) {
                arrow.sortingOrder = value.get<int>();
            } else {
                error("sortingOrder must be a whole number");
            }
        } else if (key == "bobDistance" || key == "bobPeriod") {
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

}  // namespace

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

TutorialContent TutorialContent::Parse(std::string_view text, const std::string& sourceName,
                                       std::vector<std::string>& errors) {
    TutorialContent content;
    std::string parseError;
    auto json = Engine::TryParse(text, &parseError);
    if (!json) {
        errors.push_back(sourceName + ": " + parseError);
        return content;
    }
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
        } else {
            errors.push_back(sourceName + ": " + name + ": is not a part of the tutorials' look");
        }
    }
    return content;
}

}  // namespace Scenes
