/*
 * Builds the splash as a single "Intro" node tree with its own camera, a background, a logo and
 * two lines of text, then puts an IntroManager on the root. Localization is loaded before anything
 * else because the loading line is looked up while the tree is built. The manager receives the
 * delay read from config.json and the callback for what comes next; Build itself never calls that
 * callback.
 */
#include "game/scene/IntroScene.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/app/App.h"
#include "engine/json/Json.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/Game.h"
#include "game/services/shell/IntroManager.h"

namespace Scenes {
namespace {

constexpr float kCoverSize = 200.0f;
// The game's cameras show 14.4 units across; the splash keeps the loading view's scale.
constexpr float kViewHalfWidth = 7.2f;
constexpr const char* kSortingLayer = "GlobalEffects";

Engine::Node& Child(Engine::Scene& scene, Engine::Node& parent, const char* name, Engine::Vector3 position) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(position);
    return node;
}

Engine::TextRenderer& Text(Engine::Node& node, const std::string& text, float fontSize) {
    auto& renderer = node.AddComponent<Engine::TextRenderer>(text);
    renderer.fontSize = fontSize;
    renderer.color = Engine::Color::White();
    renderer.richText = false;
    renderer.SetSortingLayerName(kSortingLayer);
    // Orders stack the splash within one sorting layer: the logo is at 1 and text at 2, so text
    // stays readable over both pictures.
    renderer.sortingOrder = 2;
    return renderer;
}

}  // namespace

float IntroScene::ReadLoadDelay(const std::filesystem::path& contentFolder) {
    std::ifstream in(contentFolder / "config.json", std::ios::binary);
    if (!in) {
        return kDefaultLoadDelay;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = Engine::TryParse(text.str());
    // Text that does not parse, or whose top level is not an object (an array, say), counts as
    // having no setting.
    if (!json || !json->is_object()) {
        return kDefaultLoadDelay;
    }
    const auto it = json->find("introLoadDelay");
    // The type is tested before the value is read, so a string never reaches the numeric
    // conversion. A negative delay also falls back to the default, while 0 is accepted.
    if (it == json->end() || !it->is_number() || it->get<double>() < 0.0) {
        return kDefaultLoadDelay;
    }
    return it->get<float>();
}

Engine::Node& IntroScene::Build(Engine::App& app, const std::filesystem::path& contentFolder,
                                std::function<void()> buildNext) {
    Engine::Scene& scene = app.GetScene();
    Core::Game::Localization().LoadFolder(contentFolder / "localization");
    Engine::Node& root = scene.CreateNode("Intro");

    auto& camera = Child(scene, root, "IntroCamera", {0.0f, 0.0f, -10.0f}).AddComponent<Engine::Camera>();
    const auto& screen = app.Screen();
    const float aspect = screen.width > 0 && screen.height > 0
                             ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                             : 9.0f / 16.0f;
    // Width is held fixed and height follows the screen: at 9:16 the aspect is 0.5625, so the half
    // height is 7.2 / 0.5625 = 12.8 units. The fallback aspect above keeps a zero-sized screen
    // from causing a division by zero.
    camera.orthographicSize = kViewHalfWidth / aspect;
    camera.backgroundColor = Engine::Color(0.37f, 0.66f, 0.31f, 1.0f);

    auto& background =
        Child(scene, root, "Background", {}).AddComponent<Engine::SpriteRenderer>("loading_background");
    background.size = {kCoverSize, kCoverSize};
    background.SetSortingLayerName(kSortingLayer);
    auto& logo =
        Child(scene, root, "Logo", {0.0f, 3.2f, 0.0f}).AddComponent<Engine::SpriteRenderer>("loading_logo");
    logo.size = {4.2f, 4.2f};
    logo.SetSortingLayerName(kSortingLayer);
    logo.sortingOrder = 1;
    Text(Child(scene, root, "Title", {0.0f, 0.3f, 0.0f}), "Quillo Farm", 1.3f);
    const std::string loading = Core::Game::Localization().GetTranslation("loading");
    Text(Child(scene, root, "LoadingLine", {0.0f, -2.2f, 0.0f}), loading.empty() ? "Loading..." : loading,
         0.6f);

    auto& intro = root.AddComponent<SDK::IntroManager>();
    intro.loadDelay = ReadLoadDelay(contentFolder);
    // The callback is moved into the manager, so buildNext must not be used after this.
    intro.nextScene = std::move(buildNext);
    return root;
}

}  // namespace Scenes
