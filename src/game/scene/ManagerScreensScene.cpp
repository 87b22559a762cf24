/*
 * Puts together two pop-up screens in code, one for drawing a manager card and one for a speech,
 * and appends both to the module's list. Both builders go the same way: ScreenParts::Open yields
 * the screen component, its frame and its panel, the parts are added under the panel with their
 * addresses stored in the screen's fields, and ScreenParts::Close ends the job. The code settles
 * only starting positions, draw orders and which parts begin hidden. The draw screen also receives
 * bare marker nodes for the places its cards can take, so that layout lives in the constants
 * below.
 */
#include "game/scene/ManagerScreensScene.h"

#include <string>

#include "engine/scene/DrawGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TapBox.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/cards/FarmerCardDisplay.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/Widgets.h"
#include "game/interface/screens/SelectFarmerScreen.h"
#include "game/interface/screens/TutorialFarmerScreen.h"
#include "game/scene/FarmerCardFaces.h"
#include "game/scene/ScreenButtons.h"
#include "game/scene/ScreenParts.h"

namespace Scenes {
namespace {

using Interface::Widgets;

constexpr Engine::Vector2 kPanelSize{13.6f, 13.0f};
constexpr Engine::Vector2 kCardSize{2.8f, 4.0f};
constexpr float kCardsY = 0.8f;
constexpr float kCardSpacing = 3.1f;
constexpr Engine::Vector3 kPickedPlace{0.0f, 1.7f, 0.0f};
constexpr float kPickedScale = 1.05f;
// A card at scale 0.55 is 2.2 high, so around -2.55 it covers -3.65 to -1.45. The picked card is
// 4.2 high around 1.7 and ends at -0.4, while the buttons begin at -4.5, so the three bands stay
// apart.
constexpr float kAsideY = -2.55f;
constexpr float kAsideSpacing = 3.4f;
constexpr float kAsideScale = 0.55f;
constexpr float kButtonsY = -5.15f;
constexpr Engine::Vector2 kButtonSize{3.8f, 1.3f};
constexpr int kChosenCardOrder = 20;
constexpr Engine::Vector2 kSpeechPanelSize{11.0f, 6.0f};

// Position's z is dropped. The scale goes on x and y with depth left at 1, so one marker records a
// spot together with a size.
Engine::Node& Place(Engine::Node& panel, const std::string& name, Engine::Vector3 position, float scale) {
    Engine::Node& node = Widgets::AddNode(panel, name, {position.x, position.y});
    node.SetLocalScale({scale, scale, 1.0f});
    return node;
}

std::vector<Engine::Ref<Engine::Node>> Row(Engine::Node& panel, const std::string& name, int count, float y,
                                           float spacing, float scale) {
    std::vector<Engine::Ref<Engine::Node>> places;
    for (int i = 0; i < count; ++i) {
        // Taking off half of count - 1 centres the row on x = 0. With a spacing of 3.1, four
        // places land at -4.65, -1.55, 1.55 and 4.65, three at -3.1, 0 and 3.1, and a single one
        // at 0.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        places.emplace_back(&Place(panel, name + std::to_string(i), {x, y, 0.0f}, scale));
    }
    return places;
}

Interface::FarmerCardDisplay& BuildCard(Engine::Node& panel, int index) {
    // Every card starts at x = 0, whatever its index, so the cards lie stacked until something
    // moves them to the marker places.
    Engine::Node& node = Widgets::AddNode(panel, "Card" + std::to_string(index), {0.0f, kCardsY});
    auto& group = node.AddComponent<Engine::DrawGroup>();
    group.SetSortingLayerName(Widgets::kSortingLayer);
    group.sortingOrder = kChosenCardOrder;
    // Once enabled, the group sorts the card as a whole at order 20. It starts disabled so that no
    // card stands out from the start.
    group.SetEnabled(false);
    node.AddComponent<Engine::TapBox>().SetSize(kCardSize);
    auto& button = node.AddComponent<Interface::Buttons::ActionButton>();
    // The card's own scale is the draw's to animate.
    button.disableTapAnimation = true;
    auto& card = node.AddComponent<Interface::FarmerCardDisplay>();
    card.button = &button;

    Engine::Node& rays = Widgets::AddNode(node, "Rays", {0.0f, 0.0f});
    // The square of rays is 2.8 x 1.7 = 4.76 on a side, so it shows past the card by 0.98 left and
    // right and by 0.38 above and below.
    Widgets::AddSprite(rays, "manager_card_rays", {kCardSize.x * 1.7f, kCardSize.x * 1.7f}, 1);
    rays.SetActive(false);
    card.rays = &rays;

    FarmerCardFaces::Build(card, node, kCardSize);
    return card;
}

Interface::SelectFarmerScreen& BuildSelectFarmerScreen(Engine::Node& root) {
    auto [screen, frame, panel] = ScreenParts::Open<Interface::SelectFarmerScreen>(
        root, "SelectFarmerScreen", kPanelSize, "select_manager_title");

    screen.cardsPositions4 = Row(panel, "Place4_", 4, kCardsY, kCardSpacing, 1.0f);
    screen.cardsPositions3 = Row(panel, "Place3_", 3, kCardsY, kCardSpacing, 1.0f);
    screen.cardsPositions2 = Row(panel, "Place2_", 2, kCardsY, kCardSpacing, 1.0f);
    screen.selectedPosition = &Place(panel, "Picked", kPickedPlace, kPickedScale);
    // Picking one card out of four, three or two leaves three, two or one, so each of these rows
    // is one place shorter than its counterpart above.
    screen.positions3Remaining = Row(panel, "Aside3_", 3, kAsideY, kAsideSpacing, kAsideScale);
    screen.positions2Remaining = Row(panel, "Aside2_", 2, kAsideY, kAsideSpacing, kAsideScale);
    // Calling front() needs a row that isn't empty, which the fixed count of 1 ensures.
    screen.position1Remaining = Row(panel, "Aside1_", 1, kAsideY, kAsideSpacing, kAsideScale).front();
    for (int i = 0; i < Interface::SelectFarmerScreen::kCards; ++i) {
        screen.cards.emplace_back(&BuildCard(panel, i));
    }

    Engine::Node& pickStep = Widgets::AddNode(panel, "PickStep", {0.0f, 0.0f});
    ScreenParts::Localized(Widgets::AddText(Widgets::AddNode(pickStep, "Hint", {0.0f, -2.4f}), "", 0.55f,
                                            Widgets::kDarkText, Engine::TextAlignment::Center, 3),
                           "select_manager_pick");
    screen.firstStepContainer = &pickStep;

    Engine::Node& claimStep = Widgets::AddNode(panel, "ClaimStep", {0.0f, 0.0f});
    auto& claim = Widgets::AddActionButton(claimStep, "ClaimButton", {0.0f, kButtonsY}, kButtonSize,
                                           "ui_claim_button", "", 4);
    ScreenParts::Localized(ScreenButtons::LabelOf(claim), "select_manager_claim");
    screen.claimButton = &claim;
    // Both steps are built on the same panel, so the second one begins hidden and the first one
    // visible.
    claimStep.SetActive(false);
    screen.secondStepContainer = &claimStep;

    Engine::Node& retry = Widgets::AddNode(panel, "Retry", {0.0f, 0.0f});
    Engine::TextRenderer* cost = nullptr;
    screen.diamondsButton = &ScreenButtons::DiamondButton(retry, "DiamondsButton", {-4.5f, kButtonsY},
                                                          kButtonSize, "select_manager_retry", false, cost);
    // The pointer starts null and is filled in by DiamondButton, so it can be stored only after
    // that call.
    screen.diamondRetryCost = cost;

    // The retry buttons sit at -4.5 and 4.5 to leave the middle free: their inner edges are at 2.6
    // from the centre, and the claim button at the same height ends at 1.9.
    Engine::Node& video = Widgets::AddNode(retry, "RewardedButton", {4.5f, kButtonsY});
    Widgets::AddSprite(video, "ui_video_button", kButtonSize, 4);
    video.AddComponent<Engine::TapBox>().SetSize(kButtonSize);
    Widgets::AddSprite(Widgets::AddNode(video, "Icon", {-kButtonSize.x * 0.5f + 0.7f, 0.0f}), "ui_video_icon",
                       {0.8f, 0.8f}, 5);
    ScreenParts::Localized(
        Widgets::AddText(Widgets::AddNode(video, "Label", {0.4f, 0.0f}), "", kButtonSize.y * 0.32f,
                         Widgets::kLightText, Engine::TextAlignment::Center, 5),
        "select_manager_retry");
    screen.rewardedButton = &video.AddComponent<Interface::Buttons::RewardedButton>();
    screen.retryContainer = &retry;

    ScreenParts::Close(screen.GetNode());
    return screen;
}

Interface::TutorialFarmerScreen& BuildTutorialFarmerScreen(Engine::Node& root) {
    auto [screen, frame, panel] = ScreenParts::Open<Interface::TutorialFarmerScreen>(
        root, "TutorialFarmerScreen", kSpeechPanelSize, "tutorial_farmer_title");
    Widgets::AddSprite(Widgets::AddNode(panel, "Farmer", {-3.9f, -0.6f}), "tutorial_farmer", {2.4f, 2.4f}, 3);
    auto& text = Widgets::AddText(Widgets::AddNode(panel, "Explanation", {1.2f, -0.6f}), "", 0.48f,
                                  Widgets::kDarkText, Engine::TextAlignment::Center, 3);
    // The text is created empty and gets no key here, so the wording has to come through this
    // field.
    screen.explanation = &text;
    ScreenParts::Close(screen.GetNode());
    return screen;
}

}  // namespace

void ManagerScreensScene::Build(Engine::Node& root, Core::Modules::InterfaceModule& module) {
    module.screens.emplace_back(&BuildSelectFarmerScreen(root));
    module.screens.emplace_back(&BuildTutorialFarmerScreen(root));
}

}  // namespace Scenes
