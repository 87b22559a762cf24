/*
 * Checks how the ledger decides what a purchase contains and which transactions it has already
 * granted. Default content is loaded from JSON and keyed by prefix plus product name; a pending
 * record saved at purchase time takes precedence over it until the grant is marked. The last test
 * runs the whole path through the manager and the store.
 */
#include "game/services/purchases/GrantLedger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/GameTestFolder.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/PurchaseTestFixture.h"

namespace SDK {
namespace {

TEST(GrantLedgerTest, TheDefaultContentNamesEveryProductAndKeysItByItsFullId) {
    std::vector<std::string> errors;
    const auto defaults = GrantLedger::LoadDefaults(
        std::filesystem::path(QUILLO_CONTENT_DIR) / "iap_grants.json", IAPManager::iapPrefix, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    // Equal sizes together with the lookups below rule out both a missing product and a stray
    // entry in the content file.
    ASSERT_EQ(defaults.size(), IAPManager::kProducts.size());
    for (const char* product : IAPManager::kProducts) {
        EXPECT_TRUE(defaults.contains(std::string(IAPManager::iapPrefix) + product)) << product;
        EXPECT_TRUE(IAPManager::IapPrices().contains(product)) << product;
    }
    const std::string prefix = IAPManager::iapPrefix;
    EXPECT_EQ(defaults.at(prefix + "base_chest"), PurchaseGrant::Of({GrantItem::Diamonds(300.0)}));
    EXPECT_EQ(defaults.at(prefix + "extra_large_chest"), PurchaseGrant::Of({GrantItem::Diamonds(9800.0)}));
    EXPECT_EQ(defaults.at(prefix + "special_offer2"),
              PurchaseGrant::Of({GrantItem::Diamonds(300.0), GrantItem::Booster(2.0f, 10.0f, 2),
                                 GrantItem::Booster(3.0f, 30.0f, 2)}));
    EXPECT_EQ(defaults.at(prefix + "welcome_offer"),
              PurchaseGrant::Of(
                  {GrantItem::Diamonds(300.0), GrantItem::CoinsForHours(6), GrantItem::DollarsForHours(6)}));
}

TEST(GrantLedgerTest, AnEntryThatCannotBeReadIsNamedAndLeftOutWhileTheRestLoads) {
    GameTests::GameTestFolder folder;
    const auto file = folder.Path() / "grants.json";
    // One good entry and three that fail in different ways: b has an unknown type, c has text
    // where the multiplier should be a number, and d is an object instead of a list.
    std::ofstream(file) << R"({"a": [{"type": "diamonds", "amount": 5}], "b": [{"type": "gold"}],
                              "c": [{"type": "booster", "multiplier": "x2"}], "d": {"type": "diamonds"}})";
    std::vector<std::string> errors;
    const auto defaults = GrantLedger::LoadDefaults(file, "p.", errors);
    EXPECT_EQ(defaults.size(), 1u);
    EXPECT_TRUE(defaults.contains("p.a"));
    ASSERT_EQ(errors.size(), 3u);
    // The key is searched with its quotes, so a stray letter b elsewhere in the message does not
    // count.
    EXPECT_NE(errors[0].find("\"b\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"c\""), std::string::npos);
    EXPECT_NE(errors[2].find("\"d\""), std::string::npos);
}

TEST(GrantLedgerTest, ItRemembersTheRecentTransactionsAndAPendingRecordUntilGranted) {
    GameTests::GameTestFolder folder;
    GrantLedger ledger({{"p.a", PurchaseGrant::Of({GrantItem::Diamonds(1.0)})}});
    EXPECT_EQ(ledger.GrantFor("p.a"), PurchaseGrant::Of({GrantItem::Diamonds(1.0)}));
    EXPECT_TRUE(ledger.GrantFor("p.unknown").Empty());
    const auto seen = PurchaseGrant::Of({GrantItem::Diamonds(2.0), GrantItem::CoinsForHours(3)});
    // The record differs from the default on purpose: GrantFor must now return 2 diamonds and 3
    // hours of coins instead of 1 diamond.
    ledger.SavePending("p.a", seen);
    // Exactly that product: another whose name contains it has no record.
    EXPECT_FALSE(ledger.Pending("p.aa").has_value());
    EXPECT_EQ(ledger.GrantFor("p.a"), seen);
    // Marking a grant does two things: it stores the transaction and clears the product's pending
    // record.
    ledger.MarkGranted("p.a", "t-0");
    EXPECT_FALSE(ledger.Pending("p.a").has_value());
    // With t-0 already stored, this loop adds as many as the ledger keeps, one too many in total.
    // The oldest, t-0, drops out while t-1 just stays.
    for (int i = 1; i <= static_cast<int>(GrantLedger::kRecentTransactions); ++i) {
        ledger.MarkGranted("p.a", "t-" + std::to_string(i));
    }
    EXPECT_FALSE(ledger.IsGranted("t-0"));
    EXPECT_TRUE(ledger.IsGranted("t-1"));
    EXPECT_EQ(ledger.GrantedTransactions().size(), GrantLedger::kRecentTransactions);
}

TEST_F(PurchaseTest, HoursOfIncomeArePricedWhenGrantedAndTheGrantSellsWhatThePlayerSaw) {
    Core::Game::Economy().SetMaxGlobalPassiveIncome(10.0);
    const double coins = Currency().Coins().Current();
    const double diamonds = Diamonds();
    Store().QueueCompleted(2.0);
    Manager().Purchase("welcome_offer_02",
                       PurchaseGrant::Of({GrantItem::Diamonds(900.0), GrantItem::CoinsForHours(12)}));
    // Income doubles while the purchase is still open. Twelve hours are then worth 20 * 12 * 3600
    // = 864000 coins, not the 432000 of the moment of purchase. The 900 diamonds and the number of
    // hours stay as they were offered.
    Core::Game::Economy().SetMaxGlobalPassiveIncome(20.0);
    Platform().Advance(2.5);
    EXPECT_DOUBLE_EQ(Currency().Coins().Current(), coins + 20.0 * 12 * 3600);
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 900.0);
}

}  // namespace
}  // namespace SDK
