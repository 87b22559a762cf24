/*
 * Pay walks the items of a grant, hands each to the currency or booster module and sums what was
 * added per currency; ShowAtOnce later raises the visible counters by those sums. Nothing here
 * remembers transactions, so paying the same grant twice adds it twice, and the caller must check
 * the ledger first. Only the flag for the missing-city warning survives between calls.
 */
#include "game/services/purchases/GrantPayer.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/interface/hud/ICityIncome.h"

namespace SDK {
namespace {

constexpr double kSecondsPerHour = 3600.0;

double CoinsIncome() {
    return Core::Game::Economy().MaxGlobalPassiveIncome();
}

// Hours take precedence over the fixed amount, which counts only when hours is zero or less. For
// example, 2 hours at 5 per second give 5 * 2 * 3600 = 36000, whatever amount holds.
double CashAmount(const GrantItem& item, double incomePerSecond) {
    if (item.hours <= 0) {
        return item.amount;
    }
    const double amount = incomePerSecond * item.hours * kSecondsPerHour;
    Engine::Log::Info("Purchase grant: " + std::to_string(item.hours) + " hours at " +
                      std::to_string(incomePerSecond) + " per second pay " + std::to_string(amount));
    return amount;
}

}  // namespace

// Without a city the income is 0, so an item paid in hours comes to 0 and Pay leaves it out. The
// flag keeps the warning to one per payer, however many items ask.
double GrantPayer::DollarsIncome() {
    if (const auto* city = Core::Modules::ReferenceModule::ComponentOn<Interface::ICityIncome>(
            &Core::Modules::ReferenceModule::cityManager)) {
        return city->MaxPassiveIncome();
    }
    if (!_cityGapReported) {
        _cityGapReported = true;
        Engine::Log::Warning("Purchase grant: no city, so hours of dollar income pay 0");
    }
    return 0.0;
}

GrantPayout GrantPayer::Pay(const PurchaseGrant& grant) {
    GrantPayout payout;
    // Looked up once for the whole grant; either may be null, and the items that need it are then
    // passed over.
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    for (const GrantItem& item : grant.items) {
        switch (item.kind) {
            case GrantItem::Kind::Diamonds:
                if (currency != nullptr && item.amount > 0.0) {
                    currency->AddDiamonds("iap", item.amount, false, false);
                    // Summed only beside a real addition, so the payout never promises the
                    // counters more than the wallet received.
                    payout.diamonds += item.amount;
                }
                break;
            case GrantItem::Kind::Booster:
                // Boosters have no part in the payout, as it drives only the currency counters.
                if (boosters != nullptr && item.count > 0) {
                    boosters->AddBooster(Gameplay::Boosters::Booster(item.multiplier, item.minutes),
                                         item.count);
                }
                break;
            case GrantItem::Kind::Coins:
                if (currency != nullptr) {
                    const double amount = CashAmount(item, CoinsIncome());
                    // Zero or negative results are dropped here, which covers both an empty fixed
                    // amount and an income of 0.
                    if (amount > 0.0) {
                        currency->Coins().Add(amount, false);
                        payout.coins += amount;
                    }
                }
                break;
            case GrantItem::Kind::Dollars:
                if (currency != nullptr) {
                    const double amount = CashAmount(item, DollarsIncome());
                    if (amount > 0.0) {
                        currency->Dollars().Add(amount, false);
                        payout.dollars += amount;
                    }
                }
                break;
        }
    }
    if (currency == nullptr && !grant.Empty()) {
        Engine::Log::Error("Purchase grant: no CurrencyModule, the currencies of the grant are not paid");
    }
    return payout;
}

// Adds to the displayed value instead of copying the balance: a counter showing 100 with 50 paid
// goes to 150, and any gap that was already between the shown and the real amount stays.
void GrantPayer::ShowAtOnce(const GrantPayout& payout) {
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (currency == nullptr) {
        return;
    }
    if (payout.diamonds > 0.0) {
        currency->SetDisplayedDiamonds(currency->DisplayedDiamonds() + payout.diamonds);
    }
    if (payout.coins > 0.0) {
        currency->Coins().SetDisplayed(currency->Coins().Displayed() + payout.coins);
    }
    if (payout.dollars > 0.0) {
        currency->Dollars().SetDisplayed(currency->Dollars().Displayed() + payout.dollars);
    }
}

}  // namespace SDK
