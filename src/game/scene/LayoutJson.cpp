/*
 * Turns layout JSON into vectors and sprite nodes, and wraps the reading of a layout file so that
 * failures become error lines. The helpers check nothing themselves: a missing key or short array
 * throws, and when they run inside Build's callback that exception ends in its catch.
 */
#include "game/scene/LayoutJson.h"

#include <exception>
#include <fstream>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace Scenes::LayoutJson {

Engine::Vector3 Point(const Json& value, float defaultZ) {
    // With the default z, [1, 2] gives (1, 2, 0); elements past the third are ignored.
    return {value.at(0).get<float>(), value.at(1).get<float>(),
            value.size() > 2 ? value.at(2).get<float>() : defaultZ};
}

Engine::Vector2 Size(const Json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>()};
}

Engine::SpriteRenderer& SpritePart(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                                   const Json& layout, const std::string& sortingLayer) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(Point(layout.at("position")));
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(layout.value("sprite", std::string()));
    renderer.size = Size(layout.at("size"));
    renderer.SetSortingLayerName(sortingLayer);
    renderer.sortingOrder = layout.at("order").get<int>();
    return renderer;
}

void Build(const std::filesystem::path& path, std::vector<std::string>& errors,
           const std::function<void(const Json&)>& build) {
    std::ifstream in(path);
    try {
        // A file that did not open makes the parse throw, so it needs no check of its own. If
        // build throws midway, nodes it has already created stay in the scene.
        build(Json::parse(in));
    } catch (const std::exception& error) {
        errors.push_back(path.string() + ": " + error.what());
    }
}

}  // namespace Scenes::LayoutJson
