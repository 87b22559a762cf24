/*
 * Assembles a manager's badge under a workplace node and returns the ManagerGameplayView that
 * drives it. The plate, character, booster button, timer, lock and exclamation mark are built
 * first as separate child nodes, then their addresses are handed to the view in one block at the
 * end. The layout supplies the badge's position and the heights of the button and countdown; other
 * sizes and offsets are fixed here. Character parts and the booster icon start without a sprite
 * name, while the timer and the mark start inactive.
 */
#include "game/scene/ManagerBadgeScene.h"

#include <string>

#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/gameplay/managers/ManagerGameplayView.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"

namespace Scenes {
namespace {

constexpr const char* kLayer = "Characters";
constexpr Engine::Vector2 kPlateSize{1.5f, 1.5f};
// Larger than the plate, so presses just outside the picture count: 0.05 more on each side and
// 0.15 more above and below.
constexpr Engine::Vector2 kTapSize{1.6f, 1.8f};
constexpr Engine::Vector2 kButtonSize{1.35f, 0.6f};

Engine::Node& Child(Engine::Node& parent, const std::string& name, Engine::Vector2 position = {}) {
    Engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition({position.x, position.y, 0.0f});
    // Children copy the parent's layer at creation, so the badge takes whatever layer its parent
    // has at that moment.
    node.SetLayer(parent.Layer());
    return node;
}

Engine::SpriteRenderer& Sprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size,
                               int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName(kLayer);
    renderer.sortingOrder = order;
    return renderer;
}

Engine::TextRenderer& Text(Engine::Node& node, float fontSize, int order) {
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = fontSize;
    text.color = Engine::Color::White();
    text.SetSortingLayerName(kLayer);
    text.sortingOrder = order;
    return text;
}

}  // namespace

Gameplay::Managers::ManagerGameplayView& ManagerBadgeScene::Build(Engine::Node& parent,
                                                                  const LayoutJson::Json& layout,
                                                                  Engine::Component& workplace,
                                                                  bool isFieldManager, bool isFtuxManager) {
    Engine::Node& node = Child(parent, "ManagerBadge");
    // Replaces the origin set by Child; unlike that helper, the layout's point may carry a z.
    node.SetLocalPosition(LayoutJson::Point(layout.at("position")));
    // Both heights are required: a layout without either one throws here, when only the bare badge
    // node exists.
    const float activateY = layout.at("activateY").get<float>();
    const float countdownY = layout.at("countdownY").get<float>();

    // The plate is the badge's tap area; the booster button lies below it, clear of it.
    Engine::Node& plate = Child(node, "Plate", {0.0f, 0.1f});
    Sprite(plate, "manager_badge_plate", kPlateSize, 1);
    plate.AddComponent<Engine::TapBox>().SetSize(kTapSize);
    auto& open = plate.AddComponent<Interface::Buttons::ActionButton>();

    Engine::Node& shine = Child(plate, "Shine");
    // At 1.875 across and order 0 it lies behind the 1.5 plate, so 0.1875 of it shows on each
    // side.
    Sprite(shine, "manager_badge_shine", {kPlateSize.x * 1.25f, kPlateSize.y * 1.25f}, 0);
    auto& shineAnimation = shine.AddComponent<Engine::Animator>();
    shineAnimation.AddState("Shine", 1.5f);

    Engine::Node& effects = Child(plate, "Effects");

    Engine::Node& character = Child(plate, "Character");
    // Draw order builds the figure: body at 3, hands at 4 and the open-eyed head at 5, all above
    // the plate at 1.
    auto& body = Sprite(Child(character, "Body", {0.0f, -0.3f}), "", {0.75f, 0.6f}, 3);
    auto& handL = Sprite(Child(character, "HandL", {-0.42f, -0.32f}), "", {0.26f, 0.26f}, 4);
    auto& handR = Sprite(Child(character, "HandR", {0.42f, -0.32f}), "", {0.26f, 0.26f}, 4);
    auto& head01 = Sprite(Child(character, "Head", {0.0f, 0.3f}), "", {0.8f, 0.8f}, 5);
    // The blinking head waits behind the open-eyed one.
    auto& head02 = Sprite(Child(character, "HeadBlink", {0.0f, 0.3f}), "", {0.8f, 0.8f}, 2);

    Engine::Node& empty = Child(plate, "NoCharacter");
    Sprite(empty, "manager_badge_empty", {1.0f, 1.0f}, 3);

    // With boxes centred on their nodes, the plate's tap area reaches down to 0.1 - 0.9 = -0.8 and
    // the button rises 0.3 above activateY, so the two stay apart while activateY is at most -1.1.
    Engine::Node& booster = Child(node, "BoosterButton", {0.0f, activateY});
    auto& face = Sprite(booster, "booster_button_disabled", kButtonSize, 6);
    booster.AddComponent<Engine::TapBox>().SetSize(kButtonSize);
    // Both take the press; which one acts is the badge's choice, by enabling one.
    auto& activate = booster.AddComponent<Interface::Buttons::ActionButton>();
    auto& rewarded = booster.AddComponent<Interface::Buttons::RewardedButton>();
    auto& icon = Sprite(Child(booster, "Icon", {-0.38f, 0.0f}), "", {0.42f, 0.42f}, 7);
    Engine::Node& videoMark = Child(booster, "VideoMark", {0.4f, 0.0f});
    Sprite(videoMark, "ui_video_icon", {0.4f, 0.4f}, 7);

    // The timer hangs 0.55 below the layout's countdown height: a countdownY of -1.0 puts it at
    // -1.55.
    Engine::Node& timerNode = Child(node, "Timer", {0.0f, countdownY - 0.55f});
    Sprite(timerNode, "manager_badge_timer", {1.3f, 0.42f}, 6);
    auto& timer = Text(Child(timerNode, "Text"), 0.3f, 7);
    timerNode.SetActive(false);

    Engine::Node& lock = Child(node, "Lock", {0.0f, 0.1f});
    // Slightly larger than the plate, at the same centre, and at order 10 above the character and
    // booster parts, so it covers the plate while shown.
    Sprite(lock, "manager_badge_locked", {kPlateSize.x * 1.05f, kPlateSize.y * 1.05f}, 10);
    auto& level = Text(Child(lock, "Level", {0.0f, -0.45f}), 0.3f, 11);

    Engine::Node& mark = Child(node, "ExclamationMark", {0.62f, 0.78f});
    // Order 12 keeps the mark above even the lock and its level text.
    Sprite(mark, "ui_exclamation", {0.42f, 0.42f}, 12);
    mark.SetActive(false);

    auto& view = node.AddComponent<Gameplay::Managers::ManagerGameplayView>();
    view.isFieldManager = isFieldManager;
    view.isFtuxManager = isFtuxManager;
    // The view holds plain addresses of the workplace and of the parts above, so these must
    // outlive its use of them.
    view.selection = &workplace;
    view.head01 = &head01;
    view.head02 = &head02;
    view.body = &body;
    view.handL = &handL;
    view.handR = &handR;
    view.characterContainer = &character;
    view.noCharacterIcon = &empty;
    view.openManagersScreenButton = &open;
    view.activateBoosterButton = &activate;
    view.rewardedBoosterButton = &rewarded;
    view.rewardedIcon = &videoMark;
    view.boosterButtonBackground = &face;
    view.boosterIcon = &icon;
    view.boosterTimer = &timer;
    view.effectContainer = &effects;
    view.activateButtonPosition = activateY;
    // The view gets the layout's own height, without the 0.55 offset used for the timer node.
    view.countdownButtonPosition = countdownY;
    view.lockContainer = &lock;
    view.unlockLevel = &level;
    view.shineAnimation = &shineAnimation;
    view.exclamationMark = &mark;
    return view;
}

}  // namespace Scenes
