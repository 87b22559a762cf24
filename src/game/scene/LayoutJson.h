#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::LayoutJson {

using Json = nlohmann::ordered_json;

// [x, y] or [x, y, z]; a missing z is defaultZ.
Engine::Vector3 Point(const Json& value, float defaultZ = 0.0f);
// [width, height].
Engine::Vector2 Size(const Json& value);
// Reads a layout file and hands it to build; a file that cannot be read or built adds one line to errors,
// naming the file, so the rest of the scene still comes up.
void Build(const std::filesystem::path& path, std::vector<std::string>& errors,
           const std::function<void(const Json&)>& build);

}  // namespace Scenes::LayoutJson
