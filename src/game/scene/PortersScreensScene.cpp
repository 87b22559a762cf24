/*
 * Builds two closed screens under the interface root and hands them to the module's screen list.
 * Each builder opens a framed panel through ScreenParts, fills it with sprites, captions and
 * buttons, stores pointers to the changing parts in the screen component, and closes the screen as
 * its last step. Alternatives such as locked, unlocked and purchased are all built at once, as
 * containers on the same spot; no choice between them is made here.
 */
#include "game/scene/PortersScreensScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/screens/PorterSlot.h"
#include "game/interface/screens/PortersBoosterScreen.h"
#include "game/interface/screens/PortersScreen.h"
#include "game/scene/ScreenButtons.h"
#include "game/scene/ScreenParts.h"

namespace Scenes {
namespace {

using Interface::Widgets;

// BuildSlot centres the row on index 1, so another count also needs a new offset there.
constexpr int kSlots = 3;
constexpr Engine::Vector2 kPanelSize{12.0f, 13.6f};
constexpr Engine::Vector2 kSlotSize{3.6f, 5.2f};
// Slots are 3.6 wide, so 3.85 leaves a gap of 0.25; the outer ones end at 3.85 + 1.8 = 5.65,
// inside the panel's half width of 6.
constexpr float kSlotSpacing = 3.85f;
constexpr float kSlotsY = 2.2f;
constexpr Engine::Vector2 kSlotButtonSize{3.2f, 1.6f};
constexpr float kSlotButtonY = -1.6f;
constexpr float kWorkSpeedY = -1.5f;
constexpr float kBarY = -2.6f;
// Shared by the upgrade buttons, the hire hint and the maxed text, which would overlap if shown
// together.
constexpr float kUpgradeButtonsY = -4.6f;
constexpr Engine::Vector2 kUpgradeButtonSize{4.6f, 1.7f};
constexpr Engine::Vector2 kBoosterPanelSize{10.0f, 9.0f};
constexpr Engine::Vector2 kBoosterButtonSize{4.0f, 1.7f};

// The text is made empty and gets its key through a LocalizedText component, so callers pass a
// translation key, not the words to show.
Engine::TextRenderer& Caption(Engine::Node& parent, const std::string& name, Engine::Vector2 position,
                              const std::string& key, float fontSize, Engine::Color color, int order) {
    return ScreenParts::Localized(Widgets::AddText(Widgets::AddNode(parent, name, position), "", fontSize,
                                                   color, Engine::TextAlignment::Center, order),
                                  key);
}

// A video button: the film icon and its caption.
Interface::Buttons::RewardedButton& VideoButton(Engine::Node& parent, const std::string& name,
                                                Engine::Vector2 position, Engine::Vector2 size,
                                                const std::string& captionKey) {
    Engine::Node& node = Widgets::AddNode(parent, name, position);
    Widgets::AddSprite(node, "ui_video_button", size, 4);
    node.AddComponent<Engine::TapBox>().SetSize(size);
    // Placed from the left edge: a width of 4.6 gives -2.3 + 0.75 = -1.55. The label is moved 0.4
    // to the right to make room for it.
    Widgets::AddSprite(Widgets::AddNode(node, "Icon", {-size.x * 0.5f + 0.75f, 0.0f}), "ui_video_icon",
                       {0.9f, 0.9f}, 5);
    ScreenParts::Localized(Widgets::AddText(Widgets::AddNode(node, "Label", {0.4f, 0.0f}), "", size.y * 0.32f,
                                            Widgets::kLightText, Engine::TextAlignment::Center, 5),
                           captionKey, true);
    return node.AddComponent<Interface::Buttons::RewardedButton>();
}

// A slot carries its three states at once: the porter's picture is common to them, while the
// locked, unlocked and purchased containers lie over it, and PorterSlot gets a pointer to each.
Interface::PorterSlot& BuildSlot(Engine::Node& panel, int index) {
    // Index 0, 1 and 2 give x = -3.85, 0 and 3.85.
    const float x = (static_cast<float>(index) - 1.0f) * kSlotSpacing;
    Engine::Node& node = Widgets::AddNode(panel, "Slot" + std::to_string(index), {x, kSlotsY});
    auto& slot = node.AddComponent<Interface::PorterSlot>();
    Widgets::AddSprite(node, "porter_slot", kSlotSize, 2);
    Widgets::AddSprite(Widgets::AddNode(node, "Body", {0.0f, 0.45f}), "porter_body", {1.1f, 1.6f}, 3);
    Widgets::AddSprite(Widgets::AddNode(node, "Head", {0.0f, 1.55f}), "porter_head", {0.9f, 0.9f}, 4);

    Engine::Node& locked = Widgets::AddNode(node, "Locked", {0.0f, 0.0f});
    // Order 6 puts the cover over the body at 3 and the head at 4, and the hint at 7 goes over the
    // cover.
    Widgets::AddSprite(locked, "porter_slot_locked", kSlotSize, 6);
    Caption(locked, "Hint", {0.0f, -1.7f}, "porter_locked", 0.28f, Widgets::kLightText, 7);
    slot.lockedContainer = &locked;

    Engine::Node& unlocked = Widgets::AddNode(node, "Unlocked", {0.0f, 0.0f});
    // The coin and the diamond button have the same position and size, so showing both would put
    // one over the other.
    auto& coins = Widgets::AddPurchaseButton(unlocked, "CoinsButton", {0.0f, kSlotButtonY}, kSlotButtonSize,
                                             "coins", 4);
    coins.purchaseOnly = true;
    slot.coinsPurchaseButton = &coins;
    // DiamondButton sets this pointer through its reference parameter, so it can be copied to the
    // slot only after the call.
    Engine::TextRenderer* price = nullptr;
    slot.diamondsPurchaseButton = &ScreenButtons::DiamondButton(
        unlocked, "DiamondsButton", {0.0f, kSlotButtonY}, kSlotButtonSize, "buy", true, price);
    slot.diamondsPrice = price;
    slot.unlockedContainer = &unlocked;

    Engine::Node& purchased = Widgets::AddNode(node, "Purchased", {0.0f, 0.0f});
    Widgets::AddSprite(Widgets::AddNode(purchased, "Check", {0.0f, -1.1f}), "porter_slot_hired", {0.9f, 0.9f},
                       5);
    Caption(purchased, "Hired", {0.0f, -2.0f}, "porter_hired", 0.42f, Widgets::kDarkText, 5);
    slot.purchasedContainer = &purchased;
    return slot;
}

Interface::PortersScreen& BuildPortersScreen(Engine::Node& root) {
    auto [screen, frame, panel] =
        ScreenParts::Open<Interface::PortersScreen>(root, "PortersScreen", kPanelSize, "porters_title");
    // The list runs from left to right, as BuildSlot places a higher index further right.
    for (int i = 0; i < kSlots; ++i) {
        screen.slots.emplace_back(&BuildSlot(panel, i));
    }

    // The current bonus on a dark row, so that its green next step reads.
    Engine::Node& speedRow = Widgets::AddNode(panel, "WorkSpeed", {0.0f, kWorkSpeedY});
    // The row is 12 - 1.2 = 10.8 wide, which leaves 0.6 free on either side of the panel.
    Widgets::AddSprite(speedRow, "screen_frame_stat_row", {kPanelSize.x - 1.2f, 1.1f}, 2);
    screen.workSpeed = &Widgets::AddText(Widgets::AddNode(speedRow, "Text", {0.0f, 0.0f}), "", 0.5f,
                                         Widgets::kLightText, Engine::TextAlignment::Center, 3);
    // The bar's width is kEmptyProgressX with its sign turned, so that constant has to be
    // negative, and changing it resizes the bar as well.
    screen.speedUpgradeProgress = &Widgets::AddProgressBar(
        panel, "SpeedBar", {-4.6f, kBarY}, {-Interface::PortersScreen::kEmptyProgressX, 0.5f}, 3);

    Engine::Node& upgrades = Widgets::AddNode(panel, "Upgrades", {0.0f, kUpgradeButtonsY});
    // The inner node lets the buttons be hidden apart from the container around them.
    Engine::Node& buttons = Widgets::AddNode(upgrades, "Buttons", {0.0f, 0.0f});
    Engine::TextRenderer* price = nullptr;
    screen.diamondsUpgradeButton = &ScreenButtons::DiamondButton(buttons, "DiamondsUpgrade", {-2.7f, 0.0f},
                                                                 kUpgradeButtonSize, "upgrade", true, price);
    screen.diamondsUpgradePrice = price;
    screen.rewardedUpgradeButton =
        &VideoButton(buttons, "RewardedUpgrade", {2.7f, 0.0f}, kUpgradeButtonSize, "upgrade");
    screen.upgradesContainer = &upgrades;
    screen.upgradesButtonsContainer = &buttons;

    // The hint and the maxed text are siblings of the upgrades container, not its children, so
    // hiding that container does not hide them.
    Engine::Node& hint = Widgets::AddNode(panel, "HirePorter", {0.0f, kUpgradeButtonsY});
    Caption(hint, "Text", {0.0f, 0.0f}, "hire_porter_hint", 0.45f, Widgets::kDarkText, 3);
    screen.hirePorter = &hint;
    Engine::Node& maxed = Widgets::AddNode(panel, "Maxed", {0.0f, kUpgradeButtonsY});
    Caption(maxed, "Text", {0.0f, 0.0f}, "porters_speed_maxed", 0.55f, Widgets::kDarkText, 3);
    screen.maxedContainer = &maxed;
    // Closed after everything is attached, so the screen is complete when it is first opened.
    ScreenParts::Close(screen.GetNode());
    return screen;
}

Interface::PortersBoosterScreen& BuildBoosterScreen(Engine::Node& root) {
    auto [screen, frame, panel] = ScreenParts::Open<Interface::PortersBoosterScreen>(
        root, "PortersBoosterScreen", kBoosterPanelSize, "porters_booster_title");
    Widgets::AddSprite(Widgets::AddNode(panel, "Icon", {0.0f, 1.5f}), "porters_booster_icon", {1.5f, 1.5f},
                       3);
    Caption(panel, "Text", {0.0f, 0.25f}, "porters_booster_text", 0.42f, Widgets::kDarkText, 3);
    screen.boosterDuration = &Widgets::AddText(Widgets::AddNode(panel, "Duration", {0.0f, -0.7f}), "", 0.8f,
                                               Widgets::kDarkText, Engine::TextAlignment::Center, 3);
    Engine::TextRenderer* price = nullptr;
    // Centres at -2.3 and 2.3 with a width of 4 leave 0.6 between the two buttons.
    screen.diamondsButton = &ScreenButtons::DiamondButton(panel, "DiamondsButton", {-2.3f, -2.7f},
                                                          kBoosterButtonSize, "buy", true, price);
    screen.diamondsPrice = price;
    screen.rewardedButton =
        &VideoButton(panel, "RewardedButton", {2.3f, -2.7f}, kBoosterButtonSize, "watch_video");
    ScreenParts::Close(screen.GetNode());
    return screen;
}

}  // namespace

// Both screens become part of the tree under root, while the module's list gets pointers to their
// components, the porters screen first.
void PortersScreensScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    module.screens.emplace_back(&BuildPortersScreen(root));
    module.screens.emplace_back(&BuildBoosterScreen(root));
}

}  // namespace Scenes
