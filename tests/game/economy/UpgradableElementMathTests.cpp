/*
 * Exercises levels, prices and purchases of an upgradable element through a small subclass that
 * runs on the shipped farm curves. Building a TestElement fills its price and capacity tables up
 * to the given cap; after that the level lives in the save file, while the test sets money and
 * discount directly. An offer follows from level, wallet, discount and upgrade method at the
 * moment it is asked for, and BuyUpgrade works out its own before taking money. Elements with the
 * same level key share one level, which several tests rely on.
 */
#include "game/core/economy/UpgradableElementMath.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/CoreMath.h"
#include "game/core/economy/configuration/BalanceJson.h"
#include "game/core/economy/configuration/FarmBalanceParameters.h"
#include "game/core/modules/SaveModule.h"
#include "game/economy/TestBalanceTexts.h"

namespace Core::Economy {
namespace {

using Configuration::BracketTable;
using Configuration::MultiplicableBalanceParameters;
using Modules::SaveModule;

// The file is parsed on the first call only, and all elements use the same static copy.
// ContentFile reads the shipped text directly, so the remote values need not be initialised first.
const Configuration::FarmBalanceParameters& DefaultFarm() {
    static const auto farm = *Configuration::BalanceJson::Parse<Configuration::FarmBalanceParameters>(
        EconomyTests::TestBalanceTexts::ContentFile("farm_params"));
    return farm;
}

// An element over the default farm curves, with its wallet and discount set by the test.
class TestElement : public UpgradableElementMath {
public:
    // The tables are filled here because a virtual call made from the base constructor would not
    // reach the overrides of this class. The refresh counter therefore stands at 1 once an element
    // is built.
    TestElement(bool isGlobal, int maxLevel, std::string levelKey = "test_level")
        : UpgradableElementMath(isGlobal, maxLevel), _levelKey(std::move(levelKey)) {
        CalculateUpgradesPrices(DefaultFarm().parameters, DefaultFarm().baseUpgradePrice);
        CalculateBaseValues();
    }

    std::string LevelSaveKey() const override { return _levelKey; }
    // One key for all test elements, so they share the upgrade method even when their level keys
    // differ.
    std::string UpgradeMethodSaveKey() const override { return "test_upgrade_method"; }
    float UpgradeDiscountMultiplier() const override { return discount; }
    int DefaultLevel() const override { return 1; }
    SoftCurrency& Currency() const override { return _wallet; }
    std::string Name() const override { return "test"; }
    void CalculateBaseValues() override {
        ++refreshes;
        _capacity = CoreMath::CalculateValuesRange(DefaultFarm().parameters,
                                                   DefaultFarm().baseTractorCapacity, MaxLevel());
    }

    // The saved level may lie above this element's cap; the lookup then has to give the last entry
    // of the table.
    double Capacity() const { return AtLevel(_capacity, Level()); }
    void SetMoney(double amount) { _wallet.SetCurrent(amount); }

    // A factor on the price: 1 means the full price, and 0.3 means that 30% of it is due.
    float discount = 1;
    int refreshes = 0;

private:
    std::string _levelKey;
    // Mutable because Currency() is const and still hands out a wallet that callers change.
    mutable SoftCurrency _wallet{"coins"};
    std::vector<double> _capacity;
};

struct UpgradableElementMathTest : ::testing::Test {
    GameTests::GameTestFolder folder;
};

TEST_F(UpgradableElementMathTest, PricesFollowTheBracketRatesWithoutJumps) {
    TestElement element(false, 800);
    EXPECT_EQ(element.GetUpgradePrice(1), 150.0);
    // Each level costs 1.23 times the one before: 150 x 1.23 = 184.5, and again x 1.23 = 226.935.
    // The rate is a float, so the products are slightly off the decimal values and need a
    // tolerance.
    EXPECT_NEAR(element.GetUpgradePrice(2), 184.5, 1e-5);
    EXPECT_NEAR(element.GetUpgradePrice(3), 226.935, 1e-5);
    // Bracket 10 doubles the capacity but not the price: the rate 1.23 simply goes on.
    EXPECT_EQ(element.GetUpgradePrice(10), element.GetUpgradePrice(9) * static_cast<double>(1.23f));

    element.discount = 0.3f;
    EXPECT_EQ(element.GetUpgradePrice(1), 150.0 * static_cast<double>(0.3f));
    EXPECT_TRUE(element.IsDiscountActive());
    // A factor above 1 does not count as a discount.
    element.discount = 1.005f;
    EXPECT_FALSE(element.IsDiscountActive());
}

TEST_F(UpgradableElementMathTest, OffersFollowLevelMoneyMethodAndDiscount) {
    constexpr int kCap = 800;
    // The probe only quotes prices. sum adds them level by level under the given discount, so the
    // expected totals come from the element's own price table: sum(1, 3, 1) is 150 + 184.5 +
    // 226.935 = 561.435.
    TestElement probe(false, kCap);
    const auto sum = [&](int from, int count, float discount) {
        probe.discount = discount;
        double total = 0;
        for (int i = 0; i < count; ++i) {
            total += probe.GetUpgradePrice(from + i);
        }
        return total;
    };
    const double rich = 1e300;

    // levels is the size of the offer and canUpgrade tells whether it can be bought; they are
    // separate because an offer may cost more than the wallet holds.
    struct Case {
        const char* name;
        int level;
        double money;
        float discount;
        UpgradeMethod method;
        int levels;
        bool canUpgrade;
    };
    // With the cap at 800, level 797 leaves three levels for both Ten and Max. Three levels from
    // level 1 cost about 561.4, so one coin less covers only two, at 334.5. At a factor of 0.3 the
    // three cost about 168.4, which at full price pays for the first level alone.
    const Case cases[] = {
        {"Ten near the cap offers what is left", kCap - 3, rich, 1, UpgradeMethod::Ten, 3, true},
        {"Max near the cap offers what is left", kCap - 3, rich, 1, UpgradeMethod::Max, 3, true},
        {"nothing at the cap, One", kCap, rich, 1, UpgradeMethod::One, 0, false},
        {"nothing at the cap, Ten", kCap, rich, 1, UpgradeMethod::Ten, 0, false},
        {"nothing at the cap, Max", kCap, rich, 1, UpgradeMethod::Max, 0, false},
        {"short money still offers one level", 1, 100, 1, UpgradeMethod::Max, 1, false},
        {"exact money buys three", 1, sum(1, 3, 1), 1, UpgradeMethod::Max, 3, true},
        {"a coin short buys two", 1, sum(1, 3, 1) - 1, 1, UpgradeMethod::Max, 2, true},
        {"Ten with money for one level", 1, 150, 1, UpgradeMethod::Ten, 10, false},
        {"One with money for one level", 1, 150, 1, UpgradeMethod::One, 1, true},
        {"a discount lowers every step of Max", 1, sum(1, 3, 0.3f), 0.3f, UpgradeMethod::Max, 3, true},
        {"the same money without the discount", 1, sum(1, 3, 0.3f), 1, UpgradeMethod::Max, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestElement element(false, kCap);
        element.SetLevel(c.level);
        element.SetMoney(c.money);
        element.discount = c.discount;
        element.SetUpgradeMethod(c.method);

        // Ten is cut by the cap but not by the wallet, so with 150 it still offers ten levels that
        // cannot be bought. Max shrinks to what the wallet covers, but below the cap it keeps
        // offering at least one level.
        const UpgradeOffer offer = element.GetUpgradeInformation();
        EXPECT_EQ(offer.levels, c.levels);
        EXPECT_EQ(offer.price, sum(c.level, c.levels, c.discount));
        EXPECT_EQ(element.CanUpgrade(), c.canUpgrade);
        EXPECT_EQ(element.IsMaxed(), c.level >= kCap);
    }
}

TEST_F(UpgradableElementMathTest, LocationLevelsFollowTheCurrentLocationAndGlobalOnesDoNot) {
    TestElement field(false, 600, "field_0_level");
    TestElement shop(true, 600, "shop_bakery_level");
    SaveModule::SetCurrentLocation(0);
    field.Upgrade(4);
    shop.Upgrade(2);

    SaveModule::SetCurrentLocation(1);
    // Location 1 has no saved level for the field, so the default of 1 applies, while the shop
    // keeps its 1 + 2 = 3.
    EXPECT_EQ(field.Level(), 1);
    EXPECT_EQ(shop.Level(), 3);
    field.Upgrade(1);

    SaveModule::SetCurrentLocation(0);
    EXPECT_EQ(field.Level(), 5);
    auto& file = SaveModule::SaveFile().MemoryFile();
    // A location level is stored with "L_" and the location number before its key; a global level
    // uses the key as it is.
    EXPECT_EQ(file.Load<int>("L_0field_0_level"), 5);
    EXPECT_EQ(file.Load<int>("L_1field_0_level"), 2);
    EXPECT_EQ(file.Load<int>("shop_bakery_level"), 3);
}

TEST_F(UpgradableElementMathTest, UpgradeRaisesTheLevelPastAnythingAndTellsListeners) {
    TestElement element(false, 5);
    int changes = 0;
    auto subscription = element.OnLevelChange.Subscribe([&] { ++changes; });
    // Upgrade does not stop at the cap: 1 + 7 gives 8 although the cap is 5. Keeping to the cap is
    // the work of the offers. The event is raised once for the call, not once for each level.
    element.Upgrade(7);
    EXPECT_EQ(element.Level(), 8);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(element.IsMaxed());
}

TEST_F(UpgradableElementMathTest, TheUpgradeMethodIsSavedAndSharedByTheKind) {
    TestElement first(false, 600, "field_0_level");
    TestElement second(false, 600, "field_1_level");
    int changes = 0;
    auto subscription = first.OnUpgradeMethodChange.Subscribe([&] { ++changes; });
    EXPECT_EQ(first.GetUpgradeMethod(), UpgradeMethod::One);

    first.SetUpgradeMethod(UpgradeMethod::Max);
    EXPECT_EQ(changes, 1);
    // The second element was never told of the change; it reads the method from the shared key.
    EXPECT_EQ(second.GetUpgradeMethod(), UpgradeMethod::Max);
    EXPECT_EQ(SaveModule::SaveFile().MemoryFile().Load<UpgradeMethod>("test_upgrade_method"),
              UpgradeMethod::Max);
}

TEST_F(UpgradableElementMathTest, TheCapTakenAtConstructionHoldsAndLookupsClamp) {
    // A later fetch raised the cap to 30 and another element built with it saved level 25; the element
    // built with the old cap 10 keeps to its own tables.
    TestElement old(false, 10);
    TestElement fresh(false, 30);
    // Both elements use the default level key, so this also puts the old one at 25, beyond its cap
    // of 10.
    fresh.SetLevel(25);

    EXPECT_EQ(old.MaxLevel(), 10);
    EXPECT_TRUE(old.IsMaxed());
    // Past the cap the offer is the empty one, not the 10 - 25 = -15 levels that a plain
    // subtraction would give.
    EXPECT_EQ(old.GetUpgradeInformation(UpgradeMethod::One), UpgradeOffer{});
    EXPECT_EQ(old.GetUpgradeInformation(UpgradeMethod::Max), UpgradeOffer{});
    EXPECT_FALSE(old.CanUpgrade());
    // Price lookups clamp at both ends: 25 reads the entry of level 10, and 0 below reads that of
    // level 1.
    EXPECT_EQ(old.GetUpgradePrice(25), old.GetUpgradePrice(10));
    EXPECT_EQ(old.Capacity(),
              CoreMath::CalculateValuesRange(DefaultFarm().parameters, DefaultFarm().baseTractorCapacity, 10)
                  .back());
    EXPECT_EQ(old.GetUpgradePrice(0), old.GetUpgradePrice(1));

    // With this much money only the cap can be what stops the purchase, and the wallet must stay
    // untouched.
    old.SetMoney(1e300);
    EXPECT_EQ(old.BuyUpgrade(), UpgradeOffer{});
    EXPECT_EQ(old.Currency().Current(), 1e300);
}

TEST_F(UpgradableElementMathTest, ARemoteCapRaisedAfterConstructionChangesNothingUntilRebuilt) {
    SDK::RemoteConfig::InitializeRemoteParams();
    // The cap is read from the remote value here and kept as a plain number, so the later SetValue
    // does not reach this element.
    TestElement farm(false, SDK::RemoteConfig::MaxTractorLevel);
    farm.SetLevel(800);
    SDK::RemoteConfig::MaxTractorLevel.SetValue(900);

    EXPECT_EQ(farm.MaxLevel(), 800);
    EXPECT_TRUE(farm.IsMaxed());
    EXPECT_EQ(farm.GetUpgradeInformation(UpgradeMethod::Ten), UpgradeOffer{});
    // This element is built after the change and shares the saved level 800, so the cap of 900
    // leaves it a level to offer.
    EXPECT_EQ(TestElement(false, SDK::RemoteConfig::MaxTractorLevel).GetUpgradeInformation().levels, 1);
}

// The button lets a player press a free offer (money >= 0), so the press must upgrade.
TEST_F(UpgradableElementMathTest, AFreeOfferUpgradesWithoutASpend) {
    TestElement element(false, 800);
    element.SetUpgradeMethod(UpgradeMethod::One);
    element.discount = 0.0f;
    // SoftCurrency::Spend refuses an amount of 0, so a purchase that depended on its result would
    // fail here. Both the empty wallet and the one with 50 must gain a level and keep their money.
    for (const double money : {0.0, 50.0}) {
        element.SetMoney(money);
        const int level = element.Level();
        ASSERT_EQ(element.GetUpgradeInformation().price, 0.0);
        EXPECT_TRUE(element.CanUpgrade());
        EXPECT_EQ(element.BuyUpgrade(), (UpgradeOffer{1, 0.0})) << money;
        EXPECT_EQ(element.Level(), level + 1);
        EXPECT_EQ(element.Currency().Current(), money);
    }
}

TEST_F(UpgradableElementMathTest, BuyingPaysTheOfferOfThisMomentAndUpgradesOnlyWhenPaid) {
    TestElement element(false, 800);
    element.SetMoney(1000);
    element.SetUpgradeMethod(UpgradeMethod::One);
    EXPECT_EQ(element.GetUpgradeInformation().price, 150.0);

    // A manager discount starts after the screen read its offer: the press pays the discounted price.
    element.discount = 0.3f;
    // Stays empty if the callback never runs. The callback comes before the level is raised, so it
    // records 1 although the level is 2 afterwards.
    std::optional<int> levelBeforeUpgrade;
    const UpgradeOffer bought =
        element.BuyUpgrade([&](const UpgradeOffer&) { levelBeforeUpgrade = element.Level(); });
    const double discounted = 150.0 * static_cast<double>(0.3f);
    EXPECT_EQ(bought, (UpgradeOffer{1, discounted}));
    EXPECT_EQ(element.Currency().Current(), 1000 - discounted);
    EXPECT_EQ(levelBeforeUpgrade, 1);
    EXPECT_EQ(element.Level(), 2);

    // The screen read 0.3 x 184.5 and the discount ended before the press: the full price is due, and a
    // wallet that only holds the stale price buys nothing.
    const double stale = element.GetUpgradeInformation().price;
    element.discount = 1;
    // Twice the stale price is 2 x 55.35 = 110.7, enough for the offer once shown but short of the
    // 184.5 now due.
    element.SetMoney(stale * 2);
    int changes = 0;
    auto subscription = element.OnLevelChange.Subscribe([&] { ++changes; });
    EXPECT_EQ(element.BuyUpgrade(), UpgradeOffer{});
    EXPECT_EQ(element.Level(), 2);
    EXPECT_EQ(element.Currency().Current(), stale * 2);
    EXPECT_EQ(changes, 0);

    // Max buys what this moment's wallet covers.
    element.SetUpgradeMethod(UpgradeMethod::Max);
    // Levels 2 and 3 cost 184.5 + 226.935 = 411.435, so the wallet covers exactly two steps, from
    // level 2 to 4, and ends empty.
    element.SetMoney(element.GetUpgradePrice(2) + element.GetUpgradePrice(3));
    EXPECT_EQ(element.BuyUpgrade().levels, 2);
    EXPECT_EQ(element.Level(), 4);
    EXPECT_EQ(element.Currency().Current(), 0.0);
    // The refused press raised nothing, and the purchase of two levels counts as one change.
    EXPECT_EQ(changes, 1);
}

TEST_F(UpgradableElementMathTest, EconomyRefreshRebuildsValuesWhileTheElementLives) {
    // Held by pointer so that the test can destroy the element before the second raise.
    auto element = std::make_unique<TestElement>(false, 100);
    EXPECT_EQ(element->refreshes, 1);
    Game::OnEconomyRefresh.Raise();
    EXPECT_EQ(element->refreshes, 2);

    element.reset();
    Game::OnEconomyRefresh.Raise();  // the subscription died with the element
    // A handler left behind would be called on a destroyed element at the next refresh.
    EXPECT_TRUE(Game::OnEconomyRefresh.Empty());
}

}  // namespace
}  // namespace Core::Economy
