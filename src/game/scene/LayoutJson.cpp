#include "game/scene/LayoutJson.h"

#include <exception>
#include <fstream>

namespace Scenes::LayoutJson {

Engine::Vector3 Point(const Json& value, float defaultZ) {
    return {value.at(0).get<float>(), value.at(1).get<float>(),
            value.size() > 2 ? value.at(2).get<float>() : defaultZ};
}

Engine::Vector2 Size(const Json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>()};
}

void Build(const std::filesystem::path& path, std::vector<std::string>& errors,
           const std::function<void(const Json&)>& build) {
    std::ifstream in(path);
    try {
        build(Json::parse(in));
    } catch (const std::exception& error) {
        errors.push_back(path.string() + ": " + error.what());
    }
}

}  // namespace Scenes::LayoutJson
