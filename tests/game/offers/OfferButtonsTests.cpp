/*
 * Taps the buttons of a loaded offer and checks what each type does to the component, the
 * currency, the ads and the store. The usual path is to load a variant by name, tap a button by
 * its index and read IsProcessed(), IsSuccess() and ProcessingMethod(). Videos and purchases need
 * a second step, in which the test delivers the answer through the fixture's ads or store. A
 * completed offer loses its buttons, so the variant is loaded again before another outcome is
 * tried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/modules/CurrencyModule.h"
#include "game/offers/OfferFixture.h"
#include "game/offers/buttons/ConfigurableIapButton.h"
#include "game/offers/buttons/ConfigurableRewardedButton.h"

namespace OffersTests {
namespace {

using Interface::ConfigurableComponents::Buttons::ConfigurableIapButton;

class OfferButtonsTest : public OfferFixture {
protected:
    // Setting the value does not change the offers by itself; SetVariants() rebuilds the
    // collection from it, and only then can Load() find the new names.
    void UseVariants(const std::string& json) {
        component->variants.SetValue(json);
        component->SetVariants();
    }
    Core::Modules::CurrencyModule& Currency() { return *Core::Game::Get<Core::Modules::CurrencyModule>(); }
    int SpendEvents() {
        int count = 0;
        for (const std::string& line : game.Analytics().record.EventLines()) {
            count += line == "backend:spend_virtual_currency" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(OfferButtonsTest, ADiamondsButtonSpendsItsPriceOrLeavesTheOfferOpen) {
    UseVariants(R"([{"type": "coins", "name": "hc", "buttons": [{"type": "diamonds", "amount": 30}]}])");
    Load("hc");
    EXPECT_EQ(Caption(0), "<sprite=0>30");

    // One diamond short of the price of 30. The refused tap must take nothing, record no spending
    // and leave the offer open, so that the same button works at the second tap below.
    Currency().SetCurrentDiamonds(29.0);
    Tap(0);
    EXPECT_EQ(Currency().CurrentDiamonds(), 29.0);
    EXPECT_FALSE(component->IsProcessed());
    EXPECT_EQ(SpendEvents(), 0);

    // Exactly the price is enough, and the balance ends at zero.
    Currency().SetCurrentDiamonds(30.0);
    Tap(0);
    EXPECT_EQ(Currency().CurrentDiamonds(), 0.0);
    EXPECT_TRUE(component->IsSuccess());
    EXPECT_EQ(component->ProcessingMethod(), "HC");
    // Fatal on failure, because the lines below dereference the event that was found.
    ASSERT_EQ(SpendEvents(), 1);
    const auto* spend = game.Analytics().record.LastEvent("backend", "spend_virtual_currency");
    ASSERT_GE(spend->params.size(), 3u);
    // The item name ends in coins although the variant is called hc, so the variant's own name is
    // not part of it.
    EXPECT_EQ(spend->params[0],
              (Platform::AnalyticsParameter{"item_name", std::string("passive_offer_coins")}));
    EXPECT_EQ(spend->params[1], (Platform::AnalyticsParameter{"virtual_currency_name", std::string("HC")}));
    // The price is recorded as a 64-bit integer, although the amounts set and read in this test
    // are floating-point numbers.
    EXPECT_EQ(spend->params[2], (Platform::AnalyticsParameter{"value", std::int64_t{30}}));
}

TEST_F(OfferButtonsTest, ACancelAndRewardedPairDeclinesOrTakesTheOfferByTheVideo) {
    GoOnline();
    Load("coins_multiplicable");
    EXPECT_EQ(Caption(0), "No, thanks");
    EXPECT_EQ(Caption(1), "Claim");

    Tap(1);
    // The tap only asks for the video. The offer stays open until the answer arrives, and that
    // answer decides between success and cancel.
    ASSERT_EQ(ads.placements, (std::vector<std::string>{"passive_offer_coins"}));
    // A second tap while the video is on its way asks for nothing and declines nothing.
    Tap(1);
    EXPECT_EQ(ads.placements.size(), 1u);
    EXPECT_FALSE(component->IsProcessed());
    ads.Answer(true);
    EXPECT_TRUE(game.Platform().HasLogLine("[ConfigurableRewardedButton] HandleAdResponse success: True"));
    EXPECT_TRUE(component->IsSuccess());
    EXPECT_EQ(component->ProcessingMethod(), "ad");

    Load("coins_multiplicable");
    Tap(1);
    // A video that was not completed ends the offer as cancelled, unlike a diamonds button that
    // cannot be paid, which leaves it open.
    ads.Answer(false);
    EXPECT_TRUE(game.Platform().HasLogLine("[ConfigurableRewardedButton] HandleAdResponse success: False"));
    EXPECT_TRUE(component->IsProcessed());
    EXPECT_FALSE(component->IsSuccess());
    EXPECT_EQ(component->ProcessingMethod(), "cancel");

    Load("coins_multiplicable");
    Tap(0);
    EXPECT_TRUE(component->IsProcessed());
    EXPECT_FALSE(component->IsSuccess());
    EXPECT_EQ(component->ProcessingMethod(), "cancel");
    // The two requests come from the two loads in which the rewarded button was tapped; declining
    // asks for no video.
    EXPECT_EQ(ads.placements.size(), 2u);
}

TEST_F(OfferButtonsTest, ClaimAndMultiplierButtonsShowTheirCaptions) {
    UseVariants(R"([
      {"type": "coins", "name": "claim", "buttons": [{"type": "claim", "caption": "free"}]},
      {"type": "coins_multiplicable", "name": "x3", "buttons": [{"type": "rewarded_multiplier", "caption": "free"}],
       "details": {"multiplier": 3}}
    ])");
    Load("claim");
    EXPECT_EQ(Caption(0), "Free");
    Tap(0);
    EXPECT_TRUE(component->IsSuccess());
    EXPECT_EQ(component->ProcessingMethod(), "free");
    Load("x3");
    // The text is built from the multiplier in details, and the caption given in the JSON does not
    // appear.
    EXPECT_EQ(Caption(0), "Claim x3");
}

// GoOnline() is not called here. The tap still counts as a click, but no video is requested and
// the offer stays open for another try.
TEST_F(OfferButtonsTest, OfflineTheRewardedButtonOnlyTellsThePlayer) {
    Load("coins_multiplicable");
    Tap(1);
    EXPECT_TRUE(ads.placements.empty());
    EXPECT_FALSE(component->IsProcessed());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(OfferButtonsTest, TheButtonsOfAProcessedComponentDoNothing) {
    GoOnline();
    UseVariants(
        R"([{"type": "coins", "name": "pair", "buttons": [{"type": "diamonds", "amount": 1}, {"type": "rewarded"}]}])");
    Load("pair");
    Currency().SetCurrentDiamonds(5.0);
    // Kept so that the check after the taps can show that no press animation has started on the
    // button.
    const Engine::Vector3 scale = Button(0).GetNode().LocalScale();
    // Completing the offer with HandleSuccess() would remove the buttons and leave nothing to tap,
    // so the processed state is forced while they are still in place.
    component->forceProcessed = true;
    Tap(0);
    Tap(1);
    game.Platform().Advance(0.1);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(Button(0).GetNode().LocalScale(), scale);
    EXPECT_EQ(Currency().CurrentDiamonds(), 5.0);
    EXPECT_TRUE(ads.placements.empty());
    EXPECT_EQ(component->ProcessingMethod(), "cancel");
}

TEST_F(OfferButtonsTest, AnIapButtonCompletesOnlyOnTheExactProductItBought) {
    // The button asks the store for the short name, while the store's notice carries the prefix
    // and the name together.
    const std::string prefix = InterfaceTests::FakeStore::kPrefix;
    Load("diamonds_iap");
    auto& button = static_cast<ConfigurableIapButton&>(Button(0));
    EXPECT_EQ(Caption(0), "$11.99");
    ASSERT_TRUE(button.IsListening());

    // Bought in the shop before this button sold anything.
    store.notice.Raise(prefix + "large_chest");
    EXPECT_FALSE(component->IsProcessed());

    Tap(0);
    EXPECT_EQ(store.purchases, (std::vector<std::string>{"large_chest"}));
    // This name ends in large_chest, so a comparison by ending or by part of the text would take
    // it for the product that was bought.
    store.notice.Raise(prefix + "extra_large_chest");
    EXPECT_FALSE(component->IsProcessed());
    // The completion destroys the button it is dispatched to; the notice goes on safely.
    store.notice.Add([](const std::string&) {});
    store.notice.Raise(prefix + "large_chest");
    EXPECT_TRUE(component->IsSuccess());
    EXPECT_EQ(component->ProcessingMethod(), "IAP");
    EXPECT_TRUE(component->buttons.empty());
    game.Platform().Frames(1);
    // Just the listener added by the test is left, so the button has taken its own away and the
    // last notice cannot reach a destroyed object.
    EXPECT_EQ(store.notice.Count(), 1u);
    store.notice.Raise(prefix + "large_chest");
}

TEST_F(OfferButtonsTest, AnIapButtonWithoutAProductOrOnAnotherKindOfOfferSellsNothing) {
    UseVariants(R"([
      {"type": "diamonds_iap", "name": "nameless", "details": {"iap": ""}},
      {"type": "coins", "name": "coins_iap", "buttons": [{"type": "iap"}], "details": {"iap": "large_chest"}}
    ])");
    // The variant lists no buttons, so the one tested here comes from the preset of the
    // diamonds_iap type.
    Load("nameless");
    EXPECT_EQ(Caption(0), "ERROR");
    EXPECT_FALSE(static_cast<ConfigurableIapButton&>(Button(0)).IsListening());
    EXPECT_TRUE(
        game.Platform().HasLogLine("Missing IAP Name! Check configuration JSON and make sure that you are "
                                   "using correct component type"));

    // The product name is present this time, but the offer is of the coins type, so the tap must
    // buy nothing and log an error.
    Load("coins_iap");
    Tap(0);
    EXPECT_TRUE(store.purchases.empty());
    EXPECT_FALSE(component->IsProcessed());
    EXPECT_TRUE(game.Platform().Log().Has(Engine::LogLevel::Error, "sells nothing"));
}

TEST_F(OfferButtonsTest, AComponentWithoutAViewNamesNoPlacementAndSaysSo) {
    // The node is created without the view above it, and the component is set up by hand because
    // the fixture's helpers work on its own component.
    Engine::Node& loose = Scene().CreateNode("Loose");
    auto& orphan = loose.AddComponent<TestComponent>();
    orphan.Initialize();
    orphan.LoadVariant("coins_multiplicable");
    // Guards the index and the cast below: the second button of this variant is the rewarded one.
    ASSERT_EQ(orphan.buttons.size(), 2u);
    EXPECT_EQ(static_cast<Interface::ConfigurableComponents::Buttons::ConfigurableRewardedButton&>(
                  *orphan.buttons[1].Get())
                  .Placement(),
              "");
    EXPECT_TRUE(game.Platform().Log().Has(Engine::LogLevel::Error, "has no offer view"));
}

}  // namespace
}  // namespace OffersTests
