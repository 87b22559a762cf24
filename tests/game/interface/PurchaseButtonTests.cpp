/*
 * Tests a button that prices something and shows whether the player can pay for it. Each case sets
 * a balance and a price, then reads the button's text and nodes, or taps it and counts the
 * reactions. The fixture prepares a balance, a fake shop screen and a shop gate, and the helpers
 * build started buttons on top of them. A value-parameterised suite runs one tap scenario over a
 * table of inputs and expected effects, and the last test checks that overlapping shakes leave
 * each button where it started.
 */
#include "game/interface/buttons/PurchaseButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/TextRenderer.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/interface/InterfaceFixture.h"
#include "game/utils/CalcUtils.h"

namespace InterfaceTests {
namespace {

using Interface::Buttons::PurchaseButton;

class PurchaseButtonTest : public InterfaceFixture {
protected:
    PurchaseButtonTest() {
        // The tap table is built around this amount: a price of 100.0 can just be paid, while
        // 100.5 is short.
        coins().SetCurrent(100.0);
        shop = &MakeScreen<FakeShopScreen>("Shop");
        // The module gets the gate's address, so a test can change shopGate.unlocked later and the
        // module still points at the same object.
        module->services.shopGate = &shopGate;
    }

    Core::SoftCurrency& coins() { return Core::Game::Get<Core::Modules::CurrencyModule>()->Coins(); }

    // A started button with its icon, short-of-money background, price and label.
    PurchaseButton& MakePurchaseButton(const std::string& name, Engine::Vector3 position = {}) {
        auto& button = MakeButton<PurchaseButton>(name, position);
        Engine::Node& node = button.GetNode();
        button.iconInfo = &Scene().CreateNode("Icon", &node);
        button.insufficientFundsBackground = &Scene().CreateNode("Short", &node);
        button.upgradePriceText = &Scene().CreateNode("Price", &node).AddComponent<Engine::TextRenderer>();
        button.buttonName = &Scene().CreateNode("Label", &node).AddComponent<Engine::TextRenderer>();
        // The fields are wired before this frame runs, so the button already has its icon, price
        // and label when it starts.
        Platform().Frames(1);
        return button;
    }

    static bool LooksAffordable(const PurchaseButton& button) {
        // The icon and the short-of-money background must be opposites. Checking it here means
        // that every look test also catches both being on or both being off, and the icon's flag
        // alone can then stand for the result.
        EXPECT_NE(button.iconInfo->ActiveFlag(), button.insufficientFundsBackground->ActiveFlag());
        return button.iconInfo->ActiveFlag();
    }

    FakeShopScreen* shop = nullptr;
};

TEST_F(PurchaseButtonTest, ThePriceAndTheLookFollowTheRealBalance) {
    auto& button = MakePurchaseButton("Buy");
    button.SetPurchasePrice(1500.0);
    EXPECT_EQ(button.upgradePriceText->text, "<sprite=0>1.5K");
    EXPECT_FALSE(LooksAffordable(button));

    coins().SetDisplayed(5000.0);  // the counter's lagging amount plays no part
    EXPECT_FALSE(LooksAffordable(button));
    // Only the balance changes here, so the look has to follow without a new SetPurchasePrice
    // call. The balance equals the price, 1500 against 1500, and equality counts as affordable.
    coins().SetCurrent(1500.0);
    EXPECT_TRUE(LooksAffordable(button));

    // The balance still covers the price, so the short look comes from the lock alone, and
    // clearing the lock must bring the affordable look back.
    button.SetShowLocked(true);
    EXPECT_FALSE(LooksAffordable(button));
    button.SetShowLocked(false);
    EXPECT_TRUE(LooksAffordable(button));
}

// The price text is kept between balance changes; it must still land on whatever renderer the button
// points at, and come back over a text someone else wrote.
TEST_F(PurchaseButtonTest, ThePriceTextStaysTrueAcrossBalanceChanges) {
    auto& button = MakePurchaseButton("Buy");
    button.SetPurchasePrice(1500.0);
    // The price stays at 1500, so a button that compared only prices would see nothing to update
    // and leave the foreign text in place.
    button.upgradePriceText->text = "stale";
    coins().SetCurrent(200.0);
    EXPECT_EQ(button.upgradePriceText->text, "<sprite=0>1.5K");

    auto& other = Scene().CreateNode("Other price", &button.GetNode()).AddComponent<Engine::TextRenderer>();
    // The new renderer has never been given the price, although the price itself is unchanged. The
    // next balance change has to fill it.
    button.upgradePriceText = &other;
    coins().SetCurrent(300.0);
    EXPECT_EQ(other.text, "<sprite=0>1.5K");

    // 0.0 and -0.0 compare equal, so this step covers a price change that an equality test cannot
    // see. The expected text is formatted afresh from each price.
    for (const double price : {2500.0, 0.0, -0.0, 1500.0}) {
        button.SetPurchasePrice(price);
        coins().SetCurrent(400.0);
        EXPECT_EQ(other.text, "<sprite=0>" + Utils::CalcUtils::FormatNumber(price, false)) << price;
    }
}

TEST_F(PurchaseButtonTest, DollarButtonsReadTheDollars) {
    auto& button = MakeButton<PurchaseButton>("Dollars");
    button.currency = "dollars";
    button.iconInfo = &Scene().CreateNode("Icon");
    button.insufficientFundsBackground = &Scene().CreateNode("Short");
    Platform().Frames(1);
    // The coins stand at 100, which would cover a price of 20. A button that read the coins by
    // mistake would therefore look affordable here, while 10 dollars are too few.
    Core::Game::Get<Core::Modules::CurrencyModule>()->Dollars().SetCurrent(10.0);
    button.SetPurchasePrice(20.0);
    EXPECT_FALSE(LooksAffordable(button));
    Core::Game::Get<Core::Modules::CurrencyModule>()->Dollars().SetCurrent(20.0);
    EXPECT_TRUE(LooksAffordable(button));
}

TEST_F(PurchaseButtonTest, LabelsAreUpperCasedTranslations) {
    auto& upgrade = MakePurchaseButton("Upgrade");
    EXPECT_EQ(upgrade.buttonName->text, "UPGRADE");
    auto& buy = MakeButton<PurchaseButton>("Buy");
    // With purchaseOnly the label is the word for buying instead of the default for upgrading.
    // With customKey the translation is looked up under i2Key.
    buy.purchaseOnly = true;
    buy.buttonName = &Scene().CreateNode("Label").AddComponent<Engine::TextRenderer>();
    auto& custom = MakeButton<PurchaseButton>("Custom");
    custom.customKey = true;
    custom.i2Key = "location_meadow";
    custom.buttonName = &Scene().CreateNode("Label").AddComponent<Engine::TextRenderer>();
    Platform().Frames(1);
    EXPECT_EQ(buy.buttonName->text, "BUY");
    EXPECT_EQ(custom.buttonName->text, "GREEN MEADOW");

    Core::Game::Localization().SetLanguage("ja");
    // Setting the language is followed by this event, and the labels are read with no frame in
    // between, so they must be rewritten while the event is being raised.
    Core::Game::OnLanguageChange.Raise();
    EXPECT_EQ(upgrade.buttonName->text, "強化");
    EXPECT_EQ(custom.buttonName->text, "緑の牧草地");
}

TEST_F(PurchaseButtonTest, DisableShowsMaxAndEnableBringsBackAFreshLook) {
    auto& button = MakePurchaseButton("Buy");
    button.SetPurchasePrice(500.0);
    button.Disable();
    EXPECT_EQ(button.buttonName->text, "MAX");
    EXPECT_FALSE(button.upgradePriceText->GetNode().ActiveFlag());
    EXPECT_FALSE(LooksAffordable(button));

    // Priced while disabled, as owners do on an economy refresh, then enabled by the location change.
    button.SetPurchasePrice(50.0);
    // This is the check that isolates the disabled state. At 500 the button was short of money
    // anyway, but 50 is within the balance of 100, so only being disabled can keep the short look.
    EXPECT_FALSE(LooksAffordable(button));
    // Enabling has to restore the label, show the price node again and use the price set in the
    // meantime, 50 and not 500.
    Core::Game::OnLocationChange.Raise();
    EXPECT_FALSE(button.IsDisabled());
    EXPECT_EQ(button.buttonName->text, "UPGRADE");
    EXPECT_TRUE(button.upgradePriceText->GetNode().ActiveFlag());
    EXPECT_EQ(button.upgradePriceText->text, "<sprite=0>50");
    EXPECT_TRUE(LooksAffordable(button));
}

TEST_F(PurchaseButtonTest, WithoutALabelEnableAndDisableDoNothing) {
    auto& button = MakeButton<PurchaseButton>("Plain");
    Platform().Frames(1);
    // The button has no buttonName, and in that state the call leaves it enabled.
    button.Disable();
    EXPECT_FALSE(button.IsDisabled());
}

// One row of the tap table: first the setup, then the expected effects. Rows are filled by
// position, so a field that is added or moved here must be matched in every row, and neighbouring
// bools swapped by mistake would still compile.
struct PurchaseCase {
    const char* name;
    double price;
    bool disabled;
    bool locked;
    bool disableTapAnimation;
    bool shopUnlocked;
    bool disableShopRedirect;
    bool disableVibration;
    // What the tap gives.
    bool tapReaction;
    int haptics;
    bool shop;
    bool shake;
    bool ownerTold;
};

class PurchaseTapTest : public PurchaseButtonTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTapTest, ATapReactsByTheBalanceAndTellsTheOwner) {
    const PurchaseCase& c = GetParam();
    // The resting place is away from the origin, so a shake that ended at zero instead of at the
    // button's own position would be noticed.
    auto& button = MakePurchaseButton("Buy", {1.0f, 2.0f, 0.0f});
    button.disableTapAnimation = c.disableTapAnimation;
    button.disableShopRedirect = c.disableShopRedirect;
    button.disableVibration = c.disableVibration;
    shopGate.unlocked = c.shopUnlocked;
    button.SetPurchasePrice(c.price);
    if (c.disabled) {
        button.Disable();
    }
    button.SetShowLocked(c.locked);
    int tutorialTaps = 0;
    int ownerCalls = 0;
    button.OnTutorialTap.Add([&tutorialTaps] { ++tutorialTaps; });
    button.onTap.Add([&ownerCalls] { ++ownerCalls; });

    Platform().Tap(button.GetNode());
    // The position is sampled while a shake would still be running. The longer advance after it
    // lets the shake finish before the resting place is checked.
    Advance(0.05);
    const Engine::Vector3 moved = button.GetNode().LocalPosition();
    Advance(0.5);

    // The tutorial event and the click sound belong to a tap that can be paid for. The owner's
    // onTap is counted separately, because it also fires when the money is short.
    EXPECT_EQ(tutorialTaps, c.tapReaction ? 1 : 0);
    EXPECT_EQ(Clicks(), c.tapReaction ? 1 : 0);
    EXPECT_EQ(LightHaptics(), c.haptics);
    EXPECT_EQ(shop->instantCashCalls, c.shop ? 1 : 0);
    EXPECT_EQ(moved.x != 1.0f, c.shake);
    EXPECT_FLOAT_EQ(button.GetNode().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(button.GetNode().LocalPosition().y, 2.0f);
    EXPECT_EQ(ownerCalls, c.ownerTold ? 1 : 0);
}

// With 100 coins, "equalPrice" reacts fully, and "short" at 100.5 gives a haptic, the shop and a
// shake instead. Disabled and locked buttons do nothing at all, not even tell the owner. Turning
// off the tap animation stops the shop as well as the shake, while a locked shop or a disabled
// redirect stops only the shop.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseTapTest,
    ::testing::Values(
        //           name   price  disabled locked noAnim unlocked noRedirect noVibra  react haptic shop shake
        //           owner
        PurchaseCase{"equalPrice", 100.0, false, false, false, true, false, false, true, 1, false, false,
                     true},
        PurchaseCase{"short", 100.5, false, false, false, true, false, false, false, 1, true, true, true},
        PurchaseCase{"disabled", 1.0, true, false, false, true, false, false, false, 0, false, false, false},
        PurchaseCase{"locked", 1.0, false, true, false, true, false, false, false, 0, false, false, false},
        PurchaseCase{"shortNoAnimation", 500.0, false, false, true, true, false, false, false, 1, false,
                     false, true},
        PurchaseCase{"shortShopLocked", 500.0, false, false, false, false, false, false, false, 1, false,
                     true, true},
        PurchaseCase{"shortNoRedirect", 500.0, false, false, false, true, true, false, false, 1, false, true,
                     true},
        PurchaseCase{"shortNoVibration", 500.0, false, false, false, true, false, true, false, 0, true, true,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchaseButtonTest, RepeatedShakesEndWhereTheButtonRests) {
    coins().SetCurrent(0.0);
    auto& a = MakePurchaseButton("A", {-3.0f, 0.0f, 0.0f});
    auto& b = MakePurchaseButton("B", {3.0f, 0.0f, 0.0f});
    a.SetPurchasePrice(10.0);
    b.SetPurchasePrice(10.0);

    // A is tapped at 0, 0.04 and 0.09 seconds and B at 0.07, so the later taps on A land while it
    // may be displaced. If a tap took the current x as the resting place, A would end away from
    // -3.
    a.OnTap();
    Advance(0.04);
    a.OnTap();
    Advance(0.03);
    b.OnTap();  // must not strand A mid-shake
    Advance(0.02);
    a.OnTap();
    Advance(0.5);
    EXPECT_FLOAT_EQ(a.GetNode().LocalPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(b.GetNode().LocalPosition().x, 3.0f);
}

}  // namespace
}  // namespace InterfaceTests
