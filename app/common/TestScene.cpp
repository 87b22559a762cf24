/*
 * Builds a fixed picture from code alone: a camera, some sprites, two texts and one button that
 * reacts to taps. Everything hangs under a single root node, which is returned to the caller. Two
 * helpers create a child node with one renderer each, and the button is then extended with a tap
 * area, a label, a sound source and a TapToggle.
 */
#include "common/TestScene.h"

#include <string>

#include "common/TapToggle.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"

namespace Launcher {
namespace {

Engine::SpriteRenderer& AddSprite(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                                  Engine::Vector2 position, Engine::Vector2 size, int order = 0) {
    // The name serves twice, for the node and for the sprite to show. The position is relative to
    // the parent.
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    auto& sprite = node.AddComponent<Engine::SpriteRenderer>(name);
    sprite.size = size;
    sprite.sortingOrder = order;
    return sprite;
}

Engine::TextRenderer& AddText(Engine::Scene& scene, Engine::Node& parent, const std::string& name,
                              Engine::Vector2 position, const std::string& text, float fontSize, int order) {
    Engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    auto& label = node.AddComponent<Engine::TextRenderer>(text);
    label.fontSize = fontSize;
    label.sortingOrder = order;
    return label;
}

}  // namespace

Engine::Node& TestScene::Build(Engine::Scene& scene) {
    Engine::Node& root = scene.CreateNode("TestScene");

    Engine::Node& cameraNode = scene.CreateNode("Main Camera", &root);
    cameraNode.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraNode.AddComponent<Engine::Camera>();
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = {0.56f, 0.8f, 0.95f, 1.0f};

    // The order argument rises from the sky to the foreground, so where sprites overlap the nearer
    // one covers the farther.
    AddSprite(scene, root, "sun", {1.7f, 3.3f}, {1.3f, 1.3f});
    AddSprite(scene, root, "cloud", {-1.4f, 2.9f}, {2.2f, 0.9f}, 1);
    AddSprite(scene, root, "hills", {0.0f, -2.2f}, {7.0f, 2.0f}, 2);
    AddSprite(scene, root, "ground", {0.0f, -3.9f}, {18.0f, 2.6f}, 3);
    AddSprite(scene, root, "field", {-1.35f, -3.3f}, {2.2f, 1.3f}, 4);
    AddSprite(scene, root, "barn", {1.45f, -2.55f}, {1.6f, 1.3f}, 4);
    // Its centre is 1.1 above the barn's, which is half of both heights, 0.65 + 0.45, so the two
    // sprites meet edge to edge.
    AddSprite(scene, root, "barn_roof", {1.45f, -1.45f}, {1.9f, 0.9f}, 5);
    AddSprite(scene, root, "gem", {1.6f, 1.55f}, {0.7f, 0.9f}, 4);
    // Not in content/sprites.json: shows the stand-in every unknown sprite gets.
    AddSprite(scene, root, "Tractor", {-1.6f, 1.55f}, {1.1f, 0.8f}, 4);

    auto& title = AddText(scene, root, "Title", {0.0f, 4.2f}, "<b>Quillo Farm</b>", 0.62f, 10);
    title.color = {0.22f, 0.16f, 0.08f, 1.0f};
    auto& coins = AddText(scene, root, "Coins", {0.0f, -0.55f},
                          "<sprite=0> 1,250 <color=#FFE066>coins</color>", 0.42f, 10);
    coins.color = {1.0f, 1.0f, 1.0f, 1.0f};

    Engine::SpriteRenderer& box = AddSprite(scene, root, kTapBoxName, {0.0f, 0.5f}, {2.8f, 0.9f}, 6);
    // AddSprite used the node's name as the sprite name, so the picture has to be set separately
    // here.
    box.sprite = "button";
    Engine::Node& boxNode = box.GetNode();
    // Takes the sprite's size, so the area that answers taps matches what is drawn.
    boxNode.AddComponent<Engine::TapBox>().SetSize(box.size);
    // A child of the button, so that it shrinks with it on a press and TapToggle finds it among
    // the children. Its text equals TapToggle's idle text.
    auto& boxLabel = AddText(scene, boxNode, "Label", {0.0f, 0.0f}, "Tap me", 0.4f, 7);
    boxLabel.color = {0.2f, 0.2f, 0.25f, 1.0f};
    boxNode.AddComponent<Engine::AudioSource>();
    // Added last, so the sprite and label are already in place when its OnCreate looks for them.
    boxNode.AddComponent<TapToggle>();
    return root;
}

}  // namespace Launcher
