/*
 * Follows an offer component through its life: it builds a collection from its remote values,
 * makes buttons for the loaded variant, is processed and is loaded again. New values set on the
 * component take effect only when SetVariants() runs or the refresh event is raised. If they are
 * bad, the component keeps its earlier collection, or takes the compiled offers when it has none.
 * The gift counter is reached through static functions of Manager and does not belong to a single
 * component, so its test sets a value before relying on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/offers/Manager.h"
#include "game/offers/OfferFixture.h"

namespace OffersTests {
namespace {

using Interface::ConfigurableComponents::Manager;

class OfferComponentTest : public OfferFixture {};

TEST_F(OfferComponentTest, ButtonsAreMadeForOneOrTwoEntriesAndPlacedAroundTheOrigin) {
    struct Case {
        const char* buttons;
        std::vector<float> xs;
        bool claimOnly;
    };
    // One button stands at 0 and two stand at -2 and 2. Three entries are accepted by the build
    // but make no buttons at all. IsClaimOnly() still looks at the entries: three claims give
    // true, a list with diamonds or cancel gives false, and an empty list counts as true.
    const std::vector<Case> cases = {
        {R"([])", {}, true},
        {R"([{"type": "claim", "caption": "free"}])", {0.0f}, true},
        {R"([{"type": "cancel"}, {"type": "claim"}])", {-2.0f, 2.0f}, false},
        {R"([{"type": "claim"}, {"type": "claim"}, {"type": "claim"}])", {}, true},
        {R"([{"type": "diamonds", "amount": 5}, {"type": "cancel"}, {"type": "claim"}])", {}, false},
    };
    for (const Case& c : cases) {
        component->variants.SetValue(std::string(R"([{"type": "coins", "name": "v", "buttons": )") +
                                     c.buttons + "}]");
        component->SetVariants();
        // Each load replaces the buttons of the case before, so the positions gathered below
        // belong to this case alone.
        Load("v");
        std::vector<float> xs;
        for (const auto& button : component->buttons) {
            xs.push_back(button->GetNode().LocalPosition().x);
            EXPECT_EQ(button->GetNode().Parent(), &component->GetNode());
            EXPECT_EQ(button->LinkedComponent(), component);
        }
        EXPECT_EQ(xs, c.xs) << c.buttons;
        EXPECT_EQ(component->IsClaimOnly(), c.claimOnly) << c.buttons;
        EXPECT_FALSE(component->IsProcessed());
        // The method reads cancel even before anything has happened, so it means something only
        // once IsProcessed() is true.
        EXPECT_EQ(component->ProcessingMethod(), "cancel");
    }
}

TEST_F(OfferComponentTest, ProcessingShowsTheBarAndRemovesTheButtonsAndEachLoadStartsAfresh) {
    Engine::Node& bar = Scene().CreateNode("ProcessedBar", &component->GetNode());
    // Starts hidden, so that it can be seen only if processing turns it on.
    bar.SetActive(false);
    component->processedBar = &bar;
    Load("coins_multiplicable");
    ASSERT_EQ(component->buttons.size(), 2u);
    // A Ref turns false once its node is destroyed. The check below therefore proves that the
    // button is gone from the scene, not merely from the list.
    Engine::Ref<Engine::Node> first = &Button(0).GetNode();

    component->HandleSuccess();
    EXPECT_TRUE(component->IsProcessed());
    EXPECT_TRUE(component->IsSuccess());
    EXPECT_TRUE(bar.ActiveFlag());
    EXPECT_TRUE(component->buttons.empty());
    EXPECT_FALSE(first);

    Load("coins");
    EXPECT_FALSE(component->IsProcessed());
    EXPECT_FALSE(component->IsSuccess());
    EXPECT_FALSE(bar.ActiveFlag());
    EXPECT_EQ(component->buttons.size(), 1u);
    // Cancelling also processes the offer; only IsSuccess() tells it from a claim.
    component->Cancel();
    EXPECT_TRUE(component->IsProcessed());
    EXPECT_FALSE(component->IsSuccess());
}

TEST_F(OfferComponentTest, TheGiftCounterWrapsAboveFiveAndCountsOnlyGiftActiveSuccesses) {
    Manager::SetGiftCounter(6);
    EXPECT_EQ(Manager::GiftCounter(), 0);
    // The default of -1 tells a stored zero from a value that was never saved.
    EXPECT_EQ(Core::Modules::SaveModule::LoadGlobalValue<int>("gift_counter", -1), 0);
    Manager::SetGiftCounter(4);
    EXPECT_FALSE(Manager::CanClaimGift());
    Manager::SetGiftCounter(5);
    EXPECT_TRUE(Manager::CanClaimGift());

    // The gift is not active yet, so the success leaves the counter at 2. After
    // SetGiftActive(true) the same steps bring it to 3.
    Manager::SetGiftCounter(2);
    Load("coins");
    component->HandleSuccess();
    EXPECT_EQ(Manager::GiftCounter(), 2);
    Load("coins");
    component->SetGiftActive(true);
    component->HandleSuccess();
    EXPECT_EQ(Manager::GiftCounter(), 3);
    // The sixth step starts the strip again.
    Manager::SetGiftCounter(5);
    // The gift is not switched on again: the flag set earlier outlasts a load. The success takes
    // the counter from 5 to 6, and 6 wraps to 0.
    Load("coins");
    component->HandleSuccess();
    EXPECT_EQ(Manager::GiftCounter(), 0);
}

TEST_F(OfferComponentTest, TheSceneManagerHasATemplateForEveryButtonTypeAndFindsTheView) {
    Manager* manager = module->configurableComponentsManager.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(component->GetManager(), manager);
    EXPECT_EQ(component->View(), view);
    // Buttons are made from the manager's templates, looked up by the type given in the JSON, so
    // each of these types needs an entry.
    for (const char* type : {"cancel", "claim", "rewarded", "rewarded_multiplier", "diamonds", "iap"}) {
        EXPECT_TRUE(manager->buttons.contains(type)) << type;
    }
    // Null until the gift box and the claim pop-up exist.
    EXPECT_EQ(manager->Gift(), nullptr);
}

TEST_F(OfferComponentTest, BadRemoteOffersAreLoggedAndTheComponentKeepsWhatItHad) {
    // Puts a recognisable offer in place first. If it is still served after a bad value, the old
    // collection was kept and not rebuilt from defaults.
    component->variants.SetValue(R"([{"type": "coins", "name": "coins_6", "details": {"amount": 6}}])");
    component->SetVariants();
    ASSERT_TRUE(component->Variants().Contains("coins_6"));
    struct Case {
        const char* what;
        const char* presets;
        const char* variants;
        const char* key;
    };
    // The key is the remote value that the error must name. Text that does not parse is blamed on
    // its own value, but a fault found while merging is reported under the presets, even when the
    // unknown button stands in the variants.
    const std::vector<Case> cases = {
        {"unparseable variants", TestComponent::kDefaultPresets, "[{", "test_offer_variants"},
        {"presets of the wrong shape", R"({"coins": 1})", "[]", "test_offer_presets"},
        {"a variant left without buttons", R"([{"type": "coins", "name": "coins"}])", "[]",
         "test_offer_presets"},
        {"an unknown button type", TestComponent::kDefaultPresets,
         R"([{"type": "coins", "name": "x", "buttons": [{"type": "laser"}]}])", "test_offer_presets"},
        {"no default variant", R"([{"type": "laser", "name": "laser", "buttons": []}])", "[]",
         "test_offer_presets"},
    };
    for (const Case& c : cases) {
        // Without this, an error logged by an earlier case could satisfy the check of this one.
        game.Platform().ClearLogLines();
        component->presets.SetValue(c.presets);
        component->variants.SetValue(c.variants);
        component->SetVariants();
        EXPECT_TRUE(game.Platform().Log().Has(Engine::LogLevel::Error, std::string("\"") + c.key + "\""))
            << c.what;
        EXPECT_TRUE(component->Variants().Contains("coins_6")) << c.what;
        EXPECT_EQ(component->LoadVariant("coins_6").details->amount, 6.0) << c.what;
    }
}

// A new component has no earlier collection to keep, so a value that does not parse makes it use
// its compiled presets, where the product large_chest comes from.
TEST_F(OfferComponentTest, ABadValueAtTheFirstBuildTakesTheCompiledOffers) {
    Engine::Node& node = Scene().CreateNode("Fresh", &view->GetNode());
    auto& fresh = node.AddComponent<TestComponent>();
    fresh.Initialize();
    fresh.presets.SetValue("not json");
    fresh.SetVariants();
    EXPECT_TRUE(fresh.Variants().Contains("coins_multiplicable"));
    EXPECT_EQ(fresh.LoadVariant("diamonds_iap").details->iap, "large_chest");
}

TEST_F(OfferComponentTest, TheConfigurationEventsRebuildTheCollection) {
    component->variants.SetValue(R"([{"type": "coins", "name": "late"}])");
    // Setting the value alone changes nothing; the event raised next makes the component rebuild,
    // without a call to SetVariants() from the test.
    EXPECT_FALSE(component->Variants().Contains("late"));
    SDK::RemoteConfig::OnConfigRefreshed.Raise();
    EXPECT_TRUE(component->Variants().Contains("late"));
}

}  // namespace
}  // namespace OffersTests
