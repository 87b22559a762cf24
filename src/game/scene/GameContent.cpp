#include "game/scene/GameContent.h"

#include <fstream>
#include <sstream>

#include "engine/json/Json.h"

namespace Scenes {
namespace {

std::optional<Engine::Json> ReadJsonFile(const std::filesystem::path& path,
                                         std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot be opened");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto json = Engine::TryParse(text.str(), &error);
    if (!json) {
        errors.push_back(path.string() + ": " + error);
    }
    return json;
}

std::string Text(const Engine::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

GameContent GameContent::Load(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    GameContent content;
    if (auto json = ReadJsonFile(folder / "locations.json", errors)) {
        for (const auto& entry : json->value("locations", Engine::Json::array())) {
            auto location = std::make_shared<Gameplay::Location>();
            location->i2Key = Text(entry, "i2Key");
            location->icon = Text(entry, "icon");
            location->backgroundTop = Text(entry, "backgroundTop");
            location->backgroundGround = Text(entry, "backgroundGround");
            location->tree = Text(entry, "tree");
            location->truck = Text(entry, "truck");
            location->farmTopBar = Text(entry, "farmTopBar");
            location->tractorGarage = Text(entry, "tractorGarage");
            location->wholesaleBuilding = Text(entry, "wholesaleBuilding");
            for (const auto& field : entry.value("fields", Engine::Json::array())) {
                location->fields.push_back(
                    {field.value("fieldType", 0), Text(field, "fieldSprite"), Text(field, "vegetable")});
            }
            if (location->i2Key.empty()) {
                errors.push_back((folder / "locations.json").string() + ": a location has no i2Key");
                continue;
            }
            content.locations.push_back(std::move(location));
        }
    }
    if (auto json = ReadJsonFile(folder / "languages.json", errors)) {
        for (const auto& entry : json->value("languages", Engine::Json::array())) {
            content.languages.push_back({Text(entry, "flag"), Text(entry, "code"), Text(entry, "langName")});
        }
    }
    return content;
}

}  // namespace Scenes
