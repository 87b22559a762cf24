/*
 * Builds the interface's node tree under one root and registers the parts in the interface module,
 * through which other code reaches them. Local factories make the backdrop, the options button
 * with its test screen, the unlock overlay and the toast, while the HUD, the navigation bar, the
 * offers and the other screens come from their own builders. The main camera draws the interface
 * layer alone, so the factories copy the parent's layer onto each node they create through the
 * scene. The screens made here start inactive and wait to be opened.
 */
#include "game/scene/InterfaceScene.h"

#include <string>

#include "engine/scene/Animator.h"
#include "engine/scene/DrawGroup.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/Game.h"
#include "game/core/particles/DotBurst.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/IapButton.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/framework/Backdrop.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfacePosition.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/interface/framework/LocalizedText.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/screens/ErrorScreen.h"
#include "game/interface/screens/UnlockFieldScreen.h"
#include "game/interface/scroll/ScrollListWindow.h"
#include "game/interface/scroll/VerticalElementScroll.h"
#include "game/scene/BoostersScreensScene.h"
#include "game/scene/CityScreensScene.h"
#include "game/scene/HudScene.h"
#include "game/scene/ManagerScreensScene.h"
#include "game/scene/ManagersScreensScene.h"
#include "game/scene/NavigationBarScene.h"
#include "game/scene/OfferButtonsScene.h"
#include "game/scene/OfferViewsScene.h"
#include "game/scene/PortersScreensScene.h"
#include "game/scene/UpgradeScreensScene.h"
#include "game/services/shell/AsiansColor.h"

namespace Scenes {
namespace {

// Far larger than any view, so that the sheet dims the whole world whatever the screen's shape.
constexpr float kBackdropSize = 200.0f;
// Used for both the picture and the tap box, so the two stay the same size. Half of it is 0.8,
// which with the inset of 1.2 leaves 0.4 clear of both edges.
constexpr float kOptionsButtonSize = 1.6f;
// From the anchored corner to the element's centre: clear of the edges and of each other.
constexpr Engine::Vector3 kOptionsButtonInset{-1.2f, -1.2f, 0.0f};

// The offset is counted from the anchored place to the node's centre, so at a right or top edge it
// has to be negative to stay in view.
void Anchor(Engine::Node& node, Interface::LocationType location, Engine::Vector3 offset) {
    auto& anchor = node.AddComponent<Interface::InterfacePosition>();
    anchor.location = location;
    anchor.offset = offset;
}
constexpr Engine::Vector2 kToastSize{8.4f, 1.7f};
constexpr float kToastFontSize = 0.55f;
constexpr int kToastSortingOrder = 100;
constexpr Engine::Color kToastAsianText{1.0f, 0.95f, 0.82f, 1.0f};

// Makes the one sheet that Build registers as the module's backdrop. The Backdrop component is
// added last, when the sprite and the tap box are already on the node.
Engine::Node& MakeBackdrop(Engine::Scene& scene, Engine::Node& parent) {
    Engine::Node& node = scene.CreateNode("Backdrop", &parent);
    node.SetLayer(parent.Layer());
    auto& sprite = node.AddComponent<Engine::SpriteRenderer>("modal_backdrop");
    sprite.size = {kBackdropSize, kBackdropSize};
    // White leaves the picture's own colours unchanged, and the zero alpha makes the sheet
    // invisible until something raises it.
    sprite.color = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    // Under the HUD, so the counters stay readable while a screen is open.
    sprite.SetSortingLayerName("UI");
    // The HUD's own sprites in this layer start at order 10, which leaves a wide gap for anything
    // that has to go between.
    sprite.sortingOrder = -100;
    // As large as the sheet itself, so a tap beside an open screen lands here; screens with
    // backdropCanClose rely on that.
    node.AddComponent<Engine::TapBox>().SetSize({kBackdropSize, kBackdropSize});
    node.AddComponent<Interface::Backdrop>();
    return node;
}

constexpr Engine::Vector2 kTestFrameSize{12.0f, 7.6f};
constexpr int kTestListRows = 24;
constexpr const char* kTestProduct = "base_chest";

// The test screen's rows in a long list in a vertical scroll, to try the list scroll on until the first
// list screen uses one.
std::string TestListLabel(int index) {
    switch (index) {
        case 0:
            return "Tap outside to close";
        case 1:
            return "Escape closes the top";
        case 2:
            return "Screens open on a stack";
        default:
            // Shows the position counted from one: index 3 reads as row 4, and the last index, 23,
            // as row 24.
            return "Drag the list: row " + std::to_string(index + 1);
    }
}

// Fills the rest of the frame with a clipped window and a longer list inside it. The list's origin
// is the window's centre, so both the row positions and the scroll limits are measured from there.
void AddTestList(Interface::ScreenFrame& frame) {
    const float width = kTestFrameSize.x - 1.2f;
    // Asks the frame where its next free row would begin, so rows added earlier shrink the window;
    // adding a row after this call would put it over the list.
    const float top = frame.NextRowTop();
    // Half the frame's height less a margin of 0.5: -3.8 + 0.5 = -3.3.
    const float bottom = -kTestFrameSize.y * 0.5f + 0.5f;
    const float windowHeight = top - bottom;
    Engine::Node& window =
        Interface::Widgets::AddNode(frame.Panel(), "ListWindow", {0.0f, (top + bottom) / 2.0f});
    auto& clip = window.AddComponent<Interface::ScrollListWindow>();
    // The window and its items are described by half heights, so the clip can compare distances
    // between centres.
    clip.halfHeight = windowHeight * 0.5f;
    clip.itemHalfHeight = Interface::ScreenFrame::kRowHeight * 0.5f;

    Engine::Node& content = Interface::Widgets::AddNode(window, "List", {0.0f, 0.0f});
    // In front of the panel, so a press on the panel counts as a press on an item behind the list.
    content.SetLocalPosition({0.0f, 0.0f, -0.01f});
    // Half a row below the window's upper edge, which puts the top of the first row flush with the
    // top of the window.
    const float firstY = windowHeight * 0.5f - Interface::ScreenFrame::kRowHeight * 0.5f;
    for (int i = 0; i < kTestListRows; ++i) {
        Engine::Node& row = Interface::Widgets::AddNode(
            content, "Item" + std::to_string(i),
            {0.0f, firstY - static_cast<float>(i) * Interface::ScreenFrame::kRowSpacing});
        Interface::Widgets::AddSprite(row, "screen_frame_row", {width, Interface::ScreenFrame::kRowHeight},
                                      2);
        Interface::Widgets::AddText(Interface::Widgets::AddNode(row, "Label", {-width * 0.5f + 0.4f, 0.0f}),
                                    TestListLabel(i), 0.5f, Interface::Widgets::kDarkText,
                                    Engine::TextAlignment::Left, 3);
    }
    // There is one spacing fewer than there are rows, 23 for 24, and one full row height closes
    // the end.
    const float length = static_cast<float>(kTestListRows - 1) * Interface::ScreenFrame::kRowSpacing +
                         Interface::ScreenFrame::kRowHeight;
    // The grab area moves with the items and covers them all.
    auto& area = content.AddComponent<Engine::TapBox>();
    area.SetSize({width, length});
    // Lines up the top of the area with the top of the window. For a window 6 high and a list 30
    // long the offset is 3 - 15 = -12, so the area runs from 3 down to -27.
    area.SetOffset({0.0f, windowHeight * 0.5f - length * 0.5f});
    auto& list = content.AddComponent<Interface::VerticalElementScroll>();
    list.scrollAreaLimitTopY = 0.0f;
    // The distance that brings the last row's lower edge to the window's lower edge: in the same
    // example 30 - 6 = 24, and -27 + 24 = -3. The list has to be longer than the window, or this
    // limit falls below the upper one.
    list.scrollAreaLimitBottomY = length - windowHeight;
    clip.content = &content;
}

// Until the shop exists, the one way to try a purchase: the shop's first pack of diamonds.
void AddTestBuyRow(Interface::InterfaceScreen& screen, Interface::ScreenFrame& frame) {
    Engine::Node& row = frame.AddRow("300 diamonds");
    // Half the row width less 1.6, so 5.4 - 1.6 = 3.8; the button, 2.6 wide, spans 2.5 to 5.1 and
    // stays inside the row.
    const float right = (kTestFrameSize.x - 1.2f) * 0.5f - 1.6f;
    auto& button = Interface::Widgets::AddIapButton(row, "BuyDiamonds", {right, 0.0f}, {2.6f, 1.0f}, 4);
    const auto grant = SDK::PurchaseGrant::Of({SDK::GrantItem::Diamonds(300.0)});
    // The modules are registered, and the store answers, after the scene is built: the product and its
    // price are set whenever the screen shows.
    Engine::Ref<Interface::Buttons::IapButton> buy(&button);
    // The handler holds a Ref and asks for the button at each call, so a call that comes after the
    // button is gone does nothing. Hiding the screen is ignored, and the grant is captured by
    // value because this function has returned by then.
    screen.OnVisibilityChange.Add([buy, grant](bool visible) {
        if (auto* live = buy.Get(); live != nullptr && visible) {
            live->SetId(kTestProduct, grant);
        }
    });
}

// Until the game's own screens exist, the options button opens this one, so that the stack, the
// backdrop and the back key can be seen working.
Interface::InterfaceScreen& MakeTestScreen(Engine::Scene& scene, Engine::Node& parent) {
    Engine::Node& node = scene.CreateNode("TestScreen", &parent);
    node.SetLayer(parent.Layer());
    auto& screen = node.AddComponent<Interface::InterfaceScreen>();
    screen.backdropCanClose = true;
    Interface::ScreenFrame& frame = Interface::ScreenFrame::Build(screen, "Test screen", kTestFrameSize);
    // The buy row goes first: the list takes whatever height the frame has left.
    AddTestBuyRow(screen, frame);
    AddTestList(frame);
    // Zero width and height with z kept at 1. Opening the screen has to restore the scale as well
    // as switch the node on.
    node.SetLocalScale({0.0f, 0.0f, 1.0f});
    node.SetActive(false);
    return screen;
}

Engine::Node& MakeOptionsButton(Engine::Scene& scene, Engine::Node& parent,
                                Interface::InterfaceScreen& opens) {
    Engine::Node& node = scene.CreateNode("OptionsButton", &parent);
    node.SetLayer(parent.Layer());
    Anchor(node, Interface::LocationType::RightTop, kOptionsButtonInset);
    auto& sprite = node.AddComponent<Engine::SpriteRenderer>("hud_options_button");
    sprite.size = {kOptionsButtonSize, kOptionsButtonSize};
    sprite.SetSortingLayerName("UI");
    sprite.sortingOrder = 10;
    node.AddComponent<Engine::TapBox>().SetSize({kOptionsButtonSize, kOptionsButtonSize});
    // Keeps a reference to the screen it opens, so that screen has to be built before the button.
    node.AddComponent<Interface::Buttons::ScreenControlButton>().screensToShow.emplace_back(&opens);
    return node;
}

// The stand-in rank-up window: the rank reached in the title and one button that closes it.
// The toast: a small card in the middle of the view, over every other screen.
Interface::InterfaceScreen& MakeToast(Engine::Scene& scene, Engine::Node& parent) {
    // The toast's node carries the screen and the draw group, while the card below it carries the
    // anchor. That keeps the node's scale, which starts at zero, apart from the placing of the
    // card.
    Engine::Node& node = scene.CreateNode("ErrorScreen", &parent);
    node.SetLayer(parent.Layer());
    // Sorts the toast as one unit at order 100, so the 0 and 1 given to the card and the message
    // matter only between those two.
    auto& group = node.AddComponent<Engine::DrawGroup>();
    group.SetSortingLayerName(Interface::Widgets::kSortingLayer);
    group.sortingOrder = kToastSortingOrder;
    auto& toast = node.AddComponent<Interface::Screens::ErrorScreen>();
    Engine::Node& card = Interface::Widgets::AddNode(node, "Card", {0.0f, 0.0f});
    card.AddComponent<Interface::InterfacePosition>().location = Interface::LocationType::Center;
    Interface::Widgets::AddSprite(card, "toast_card", kToastSize, 0);
    Engine::Node& message = Interface::Widgets::AddNode(card, "Message", {0.0f, 0.0f});
    // Left empty here: the toast component holds this text and can set the message each time it is
    // shown.
    toast.messageTmp = &Interface::Widgets::AddText(
        message, "", kToastFontSize, Interface::Widgets::kLightText, Engine::TextAlignment::Center, 1);
    // Both language groups stay light on the dark card; the other scripts take a warmer tone.
    auto& colours = message.AddComponent<SDK::AsiansColor>();
    colours.textFields.emplace_back(toast.messageTmp);
    colours.europeanColor = Interface::Widgets::kLightText;
    colours.asianColor = kToastAsianText;
    node.SetLocalScale({0.0f, 0.0f, 1.0f});
    node.SetActive(false);
    return toast;
}

constexpr float kUnlockPackSize = 4.2f;
constexpr float kUnlockPictureSize = 4.6f;

// Puts the overlay's pieces in the screens' sorting layer, where their order alone decides what
// covers what: sheet 100, pack 110, hint 111, burst 112, glow 119, picture 120, name 121.
Engine::SpriteRenderer& OverlaySprite(Engine::Node& node, const std::string& sprite, Engine::Vector2 size,
                                      int order) {
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer.size = size;
    renderer.SetSortingLayerName(Interface::ScreenFrame::kSortingLayer);
    renderer.sortingOrder = order;
    return renderer;
}

Engine::TextRenderer& OverlayText(Engine::Node& node, float fontSize, int order) {
    auto& text = node.AddComponent<Engine::TextRenderer>();
    text.fontSize = fontSize;
    text.SetSortingLayerName(Interface::ScreenFrame::kSortingLayer);
    text.sortingOrder = order;
    return text;
}

// The reveal overlay over everything, HUD included: the dimming sheet that also takes the skip tap, the
// seed pack, and the picture with its name. Built inactive, so it wakes with its references in place.
Engine::Node& MakeUnlockFieldScreen(Engine::Scene& scene, Engine::Node& parent) {
    Engine::Node& node = scene.CreateNode("UnlockFieldScreen", &parent);
    node.SetLayer(parent.Layer());
    node.SetActive(false);
    // Positions are local to the node passed as under, while the layer comes from the interface
    // root, so deeper children such as the hint get the right layer too.
    auto child = [&](const char* name, Engine::Node& under, Engine::Vector3 position = {}) -> Engine::Node& {
        Engine::Node& made = scene.CreateNode(name, &under);
        made.SetLayer(parent.Layer());
        made.SetLocalPosition(position);
        return made;
    };

    Engine::Node& sheet = child("Background", node);
    auto& dim = OverlaySprite(sheet, "modal_backdrop", {kBackdropSize, kBackdropSize}, 100);
    dim.color = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    sheet.AddComponent<Engine::TapBox>().SetSize({kBackdropSize, kBackdropSize});
    // The whole sheet is this button, so the usual press feedback is switched off: a tap animation
    // would act on the full-screen dimming.
    auto& skip = sheet.AddComponent<Interface::Buttons::ActionButton>();
    skip.disableTapAnimation = true;
    skip.disableVibration = true;
    skip.disableSound = true;

    Engine::Node& pack = child("SeedPack", node, {0.0f, 0.4f, 0.0f});
    auto& packSprite = OverlaySprite(pack, "unlock_pack_closed", {kUnlockPackSize, kUnlockPackSize}, 110);
    // The pack has its own tap box and button, separate from the sheet behind it, so opening the
    // pack and skipping the reveal arrive as two different presses.
    pack.AddComponent<Engine::TapBox>().SetSize({kUnlockPackSize, kUnlockPackSize});
    auto& animator = pack.AddComponent<Engine::Animator>();
    // The state names are plain strings and have to match what the code that plays them asks for;
    // the numbers give each state's length.
    animator.AddState("Idle", 1.0f);
    animator.AddState("Boom", 0.3f);
    auto& packButton = pack.AddComponent<Interface::Buttons::ActionButton>();
    Engine::Node& hint = child("Hint", pack, {0.0f, -2.9f, 0.0f});
    OverlayText(hint, 0.65f, 111).GetNode().AddComponent<Interface::LocalizedText>().key = "unlock_tap_pack";

    // Centred on the same spot as the pack, so the dots fly out from it, and kept beside the pack
    // rather than under it, so hiding the pack would not take the burst along.
    Engine::Node& burstNode = child("Burst", node, {0.0f, 0.4f, 0.0f});
    auto& burst = burstNode.AddComponent<Engine::ParticleSystem>();
    burst.duration = 0.6f;
    auto& dots = burstNode.AddComponent<Particles::DotBurst>();
    dots.sprite = "unlock_burst_dot";
    dots.count = 14;
    dots.size = 0.5f;
    dots.distance = 3.2f;
    dots.sortingLayer = Interface::ScreenFrame::kSortingLayer;
    dots.sortingOrder = 112;

    // Glow, picture and name share this parent, so the reveal can show them with a single switch.
    // It stays inactive until then.
    Engine::Node& unlocked = child("Unlocked", node, {0.0f, 0.4f, 0.0f});
    OverlaySprite(child("Glow", unlocked), "unlock_glow",
                  {kUnlockPictureSize * 1.5f, kUnlockPictureSize * 1.5f}, 119);
    // The carrot is a starting picture; the screen gets this renderer as vegetableIcon and can put
    // the unlocked vegetable's art in its place.
    auto& picture = OverlaySprite(child("Picture", unlocked), "veg_carrot_icon",
                                  {kUnlockPictureSize, kUnlockPictureSize}, 120);
    auto& name = OverlayText(child("Name", unlocked, {0.0f, -3.4f, 0.0f}), 1.0f, 121);
    unlocked.SetActive(false);

    // Added last, when all the pieces exist. The assignments below are made while the node is
    // inactive, and a piece left out here would stay unset when the screen wakes.
    auto& screen = node.AddComponent<Interface::UnlockFieldScreen>();
    screen.background = &dim;
    screen.skipHandler = &skip;
    screen.vegetableToUnlock = &packButton;
    screen.packSprite = &packSprite;
    // The same name the pack's sprite was created with; changing one without the other would make
    // the pack start with a different picture from the one the screen treats as closed.
    screen.closedPackSprite = "unlock_pack_closed";
    screen.openPackSprite = "unlock_pack_open";
    screen.burst = &burst;
    screen.vegetableUnlocked = &unlocked;
    screen.vegetableIcon = &picture;
    screen.vegetableName = &name;
    return node;
}

}  // namespace

void InterfaceScene::Build(Engine::Scene& scene, const std::filesystem::path& contentFolder,
                           Core::Modules::InterfaceModule& module, std::vector<std::string>& errors,
                           Core::Modules::ReferenceModule* references) {
    Engine::Node& root = scene.CreateNode("Interface");
    // Has to come before any child is made, because the factories read the parent's layer at the
    // moment they create a node; a later change would not reach those children.
    root.SetLayer(Engine::LayerMask::NameToLayer(kLayer));

    Engine::Node& backdrop = MakeBackdrop(scene, root);
    // The module keeps the component and not the node, so it is looked up on the node just built.
    module.backdrop = backdrop.GetComponent<Interface::Backdrop>();

    // Built ahead of the options button, which needs it as the screen to open, and added to the
    // module's list like any other screen.
    Interface::InterfaceScreen& testScreen = MakeTestScreen(scene, root);
    module.screens.emplace_back(&testScreen);
    module.optionsButton = &MakeOptionsButton(scene, root, testScreen);
    HudScene::Build(root, module, references);
    NavigationBarScene::Build(root);
    OfferButtonsScene::Build(root, module);
    UpgradeScreensScene::Build(root, module);
    CityScreensScene::Build(root, module);
    PortersScreensScene::Build(root, module);
    ManagerScreensScene::Build(root, module);
    ManagersScreensScene::Build(root, module);
    BoostersScreensScene::Build(root, module);
    // Of the builders called here, this one alone reads from the content folder, so what ends up
    // in errors comes from it. The caller decides how to report them.
    OfferViewsScene::Build(root, module, contentFolder, errors);
    // Kept in a field of its own as a node and not added to the screens list, unlike the toast
    // below, which is an InterfaceScreen and joins the list.
    module.unlockFieldScreen = &MakeUnlockFieldScreen(scene, root);
    module.screens.emplace_back(&MakeToast(scene, root));
}

}  // namespace Scenes
