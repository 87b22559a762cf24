/*
 * Checks parts of the upgrade screens against the economy behind them: the value and gain rows,
 * the farm screen, the switch for how many levels to buy, and the buttons that open a field. Some
 * tests call the view or raise events directly; others tap nodes and let Settle run before reading
 * the result. Where fields are bought, coins are provided first and PassRevealAndRankUp follows
 * the purchases, before the field screen is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/economy/UpgradeMethod.h"
#include "game/interface/framework/GameColors.h"
#include "game/interface/screens/StatisticsView.h"
#include "game/screens/ScreensGame.h"

namespace ScreensTests {
namespace {

using Core::Economy::UpgradeMethod;
using Interface::Screens::StatisticsView;

using ScreenPartsTest = ScreensGame;

// The second text is the difference between the two arguments, with a plus sign for zero as well:
// 2.25 - 1.5 gives +0.75, 3 - 3 gives +0 and 1.5 - 2 gives -0.5. One view serves all cases, so
// each case also has to overwrite the texts of the one before.
TEST_F(ScreenPartsTest, StatisticsRowsShowTheValueAndTheGainOfTheNextPress) {
    Engine::Node& row = game.App().GetScene().CreateNode("Row");
    auto& current = game.App().GetScene().CreateNode("Value", &row).AddComponent<Engine::TextRenderer>();
    auto& next = game.App().GetScene().CreateNode("Gain", &row).AddComponent<Engine::TextRenderer>();
    StatisticsView& view = StatisticsView::OnRow(row);
    struct Case {
        void (*set)(StatisticsView&);
        const char* current;
        const char* next;
    };
    const Case cases[] = {
        {[](StatisticsView& v) { v.SetNumber(1.5, 2.25); }, "1.5", "+0.75"},
        {[](StatisticsView& v) { v.SetNumber(3, 3); }, "3", "+0"},
        {[](StatisticsView& v) { v.SetNumber(2, 1.5); }, "2", "-0.5"},
        {[](StatisticsView& v) { v.SetCoins(10, 12, false); }, "<sprite=0>10", "+2"},
        {[](StatisticsView& v) { v.SetCoinsPerSecond(6.3, 6.9); }, "<sprite=0>6.3/s", "+0.6"},
    };
    for (const Case& c : cases) {
        c.set(view);
        EXPECT_EQ(current.text, c.current);
        EXPECT_EQ(next.text, c.next);
    }
    view.SetColor(true);
    EXPECT_EQ(current.color, Interface::GameColors::ActiveBooster);
    view.SetColor(false);
    EXPECT_EQ(current.color, Engine::Color::White());
}

TEST_F(ScreenPartsTest, TheFarmScreenHasNoCapacityRowByDefaultAndReadsTheFarm) {
    auto& screen = FarmScreen();
    game.Platform().Tap(FarmButton().GetNode());
    Settle();
    ASSERT_TRUE(screen.IsVisible());
    EXPECT_FALSE(screen.capacity.Get()->GetNode().ActiveFlag());
    EXPECT_TRUE(screen.transport.Get()->GetNode().ActiveFlag());
    // The field screen's header keeps its colon, as in Level: 1; the farm's does not.
    EXPECT_EQ(Text(screen.header), "Farm - Level 1") << "every colon removed";
    EXPECT_FALSE(Text(screen.cartonCapacity.Get()->currentValue).empty());
}

TEST_F(ScreenPartsTest, TheSwitchKeepsOneBindingPerButtonAndFieldChangesMoveTheListeners) {
    Coins().SetCurrent(1e12);
    for (int i = 1; i < 3; ++i) {
        Field(i).PurchaseForCoins();
    }
    PassRevealAndRankUp();
    auto& screen = FieldScreen();
    // Visits fields 0, 1 and 2 in turn and ends on 0. A switch that added a handler on each change
    // without removing the old one would leave more than one on a button.
    for (int i = 0; i < 10; ++i) {
        screen.SetCurrentField(&Field(i % 3));
    }
    auto& methods = *screen.upgradeMethodSwitch.Get();
    for (const auto& [method, button] : methods.buttons) {
        EXPECT_EQ(button.Get()->onTap.Count(), 1u);
    }
    OpenField(1);
    ASSERT_EQ(screen.CurrentField(), &Field(1));
    EXPECT_EQ(methods.MathParams(), Field(1).MathParams());

    // The chosen amount is saved for every field, and the indicator slides under it.
    game.Platform().Tap(methods.buttons.at(UpgradeMethod::Ten).Get()->GetNode());
    Settle();
    // Field 1 is the one on the screen, yet field 0 has changed too, as the choice is shared.
    EXPECT_EQ(Math(0).GetUpgradeMethod(), UpgradeMethod::Ten);
    EXPECT_EQ(Text(screen.upgradeMultiplier), "x10");
    EXPECT_FLOAT_EQ(methods.activeSelectionIndicator.Get()->LocalPosition().x,
                    methods.buttons.at(UpgradeMethod::Ten).Get()->GetNode().LocalPosition().x);

    // Field 0's level change no longer reloads the screen, field 1's does.
    screen.header.Get()->text = "stale";
    // The events are raised by hand. The planted text must survive field 0's event and be replaced
    // on field 1's, whose level is still 1 because the 7 went to field 0.
    Math(0).SetLevel(7);
    Math(0).OnLevelChange.Raise();
    EXPECT_EQ(Text(screen.header), "stale");
    Math(1).OnLevelChange.Raise();
    EXPECT_EQ(Text(screen.header), "2. " + Field(1).VegetableDetails()->GetLocalizeName() + " - Level: 1");
}

TEST_F(ScreenPartsTest, OpenButtonsShowTheLevelMaxAndWhetherTheSavedAmountIsAffordable) {
    auto& button = OpenButton(0);
    auto& math = Math(0);
    EXPECT_EQ(Text(button.buttonName), "UPGRADE");
    EXPECT_EQ(Text(button.currentLevel), "Level: 1");

    // Ten unaffordable while one level is: the locked face, no exclamation mark.
    math.SetUpgradeMethod(UpgradeMethod::Ten);
    // Enough for one level but short of ten: if one level cost 10 coins, the balance would be 15.
    Coins().SetCurrent(math.GetUpgradePrice(1) * 1.5);
    EXPECT_TRUE(Shown(button.lockedBackground));
    EXPECT_FALSE(Shown(button.exclamationMark));
    math.SetUpgradeMethod(UpgradeMethod::One);
    EXPECT_FALSE(Shown(button.lockedBackground));
    EXPECT_TRUE(Shown(button.exclamationMark));

    // Maxed, also after a language change.
    math.SetLevel(math.MaxLevel());
    math.OnLevelChange.Raise();
    // Japanese comes first so that both passes really change the language, since the texts above
    // were English; the loop also ends in English.
    for (const char* language : {"ja", "en"}) {
        Core::Game::SetCurrentLanguage(language);
        // Compared through std::string because two char pointers would compare addresses, not
        // letters.
        EXPECT_EQ(Text(button.buttonName), language == std::string("en") ? "MAX" : "最大");
        EXPECT_EQ(Text(button.currentLevel), "");
        EXPECT_TRUE(Shown(button.lockedBackground));
        EXPECT_FALSE(Shown(button.exclamationMark));
    }
}

TEST_F(ScreenPartsTest, ByMouseFieldZerosButtonThenTenThenBuyRaisesItByWhatWasPaid) {
    Coins().SetCurrent(1e9);
    Field(1).PurchaseForCoins();
    Field(2).PurchaseForCoins();
    PassRevealAndRankUp();
    // Read after the two fields are bought, so the difference at the end is the upgrade alone.
    const double coins = Coins().Current();
    auto& screen = FieldScreen();
    OpenField(0);
    ASSERT_TRUE(screen.upgradeMethodSwitch.Get()->GetNode().ActiveInTree());
    game.Platform().Tap(screen.upgradeMethodSwitch.Get()->buttons.at(UpgradeMethod::Ten).Get()->GetNode());
    Settle();
    // Taken after Ten is chosen and before the purchase, since the offer read afterwards would be
    // for the next levels. Level 1 plus the 10 offered gives the 11 expected below.
    const auto offer = Math(0).GetUpgradeInformation();
    ASSERT_EQ(offer.levels, 10);
    game.Platform().Tap(screen.upgradeButton.Get()->GetNode());
    Settle();
    EXPECT_EQ(Math(0).Level(), 11);
    EXPECT_DOUBLE_EQ(Coins().Current(), coins - offer.price);
    EXPECT_EQ(Text(screen.header), "1. Carrot - Level: 11");
    EXPECT_EQ(Text(OpenButton(0).currentLevel), "Level: 11");
}

}  // namespace
}  // namespace ScreensTests
