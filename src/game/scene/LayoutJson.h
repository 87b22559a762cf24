#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Node;
class Scene;
class SpriteRenderer;
}  // namespace Engine

namespace Scenes::LayoutJson {

using Json = nlohmann::ordered_json;

// [x, y] or [x, y, z]; a missing z is defaultZ.
Engine::Vector3 Point(const Json& value, float defaultZ = 0.0f);
// [width, height].
Engine::Vector2 Size(const Json& value);
// A child of parent drawn with one sprite on sortingLayer, from the layout's "position", "size", "order" and
// "sprite" (none leaves the sprite for the owner's look to fill).
Engine::SpriteRenderer& SpritePart(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                                   const Json& layout, const std::string& sortingLayer);
// Reads a layout file and hands it to build; a file that cannot be read or built adds one line to errors,
// naming the file, so the rest of the scene still comes up.
void Build(const std::filesystem::path& path, std::vector<std::string>& errors,
           const std::function<void(const Json&)>& build);

}  // namespace Scenes::LayoutJson
