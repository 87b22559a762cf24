/*
 * Tracks the city's passive dollar income, pays for the time the city was closed and prices the
 * removal of obstacles. OnCreate caches modules and waits for the remote config; OnGameReady then
 * builds the rates, settles a one-time grant, readies the slots and starts a one-second timer. The
 * timer can raise a saved maximum income but not lower it. Entering the city turns that maximum
 * and the time since the saved date into a reward, and leaving it saves a new date.
 */
#include "game/gameplay/city/CityManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/city/Obstacle.h"
#include "game/gameplay/city/Shop.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/interface/framework/ICityPassiveIncomeView.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Gameplay::City {
namespace {

using Core::Modules::SaveModule;

// The older save kept at most eight fields per location.
constexpr int kOldFieldsPerLocation = 8;

}  // namespace

CityManager::CityManager() = default;
CityManager::~CityManager() = default;

const ShopKind* CityManager::FindKind(const std::string& i2Key) const {
    for (const ShopKind& kind : availableBuildings) {
        if (kind.i2Key == i2Key) {
            return &kind;
        }
    }
    return nullptr;
}

double CityManager::MaxPassiveIncome() const {
    return SaveModule::LoadGlobalValue<double>(kMaxIncomeKey, 0.0);
}

Engine::DateTime CityManager::LastOpenDate() const {
    // Read at call time: a cached "now" default would count from the first read.
    if (!SaveModule::GlobalKeyExists(kLastOpenDateKey)) {
        return Engine::DateTime::Now();
    }
    return SaveModule::LoadGlobalValue<Engine::DateTime>(kLastOpenDateKey, Engine::DateTime::Now());
}

void CityManager::SetLastOpenDate() {
    SaveModule::SaveGlobalValue<Engine::DateTime>(kLastOpenDateKey, Engine::DateTime::Now());
}

bool CityManager::SetInitialDollars() const {
    return SaveModule::LoadGlobalValue<bool>(kInitialDollarsKey, false);
}

int CityManager::RemovedObstacles() const {
    int removed = 0;
    for (const auto& slot : slots) {
        const ShopSlot* live = slot.Get();
        const Obstacle* obstacle = live != nullptr ? live->obstacle.Get() : nullptr;
        if (obstacle != nullptr && obstacle->IsRemoved()) {
            ++removed;
        }
    }
    return removed;
}

double CityManager::CurrentBulldozerPrice() const {
    const auto& prices = Core::Game::Economy().BulldozerPrices();
    if (prices.empty()) {
        return 0.0;
    }
    // The number of obstacles already removed is the index of the next price, and the last price
    // repeats: with three prices, the fourth removal costs the same as the third.
    const auto at = static_cast<std::size_t>(RemovedObstacles());
    return prices[std::min(at, prices.size() - 1)];
}

int CityManager::BuildIndex() const {
    int assigned = 0;
    for (const auto& slot : slots) {
        const ShopSlot* live = slot.Get();
        if (live != nullptr && live->HasAssignedShop()) {
            ++assigned;
        }
    }
    // One less than the number of assigned shops: three give 2 and none gives -1, so check before
    // using it as an index.
    return assigned - 1;
}

Engine::TimeSpan CityManager::ElapsedTime() const {
    return Engine::DateTime::Now() - LastOpenDate();
}

long long CityManager::ElapsedSeconds() const {
    // floor rounds down for negative spans too: a clock set back by half a second gives -1, not 0.
    return static_cast<long long>(std::floor(ElapsedTime().TotalSeconds()));
}

void CityManager::OnCreate() {
    // Either module may still be missing here; OnGameReady looks again.
    _interfaceModule = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (_interfaceModule != nullptr) {
        _cityState = _interfaceModule->OnCityStateChange.Subscribe([this] { OnCityStateChange(); });
    }
    // The config may already be ready when this component is created, so that case is handled at
    // once instead of waiting for the event.
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    } else {
        _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
    }
}

void CityManager::OnRemove() {
    _income.Stop();
}

void CityManager::OnCityStateChange() {
    if (Core::Game::IsCityActive()) {
        // The date must not be saved before this call, because the reward is measured from it.
        TriggerPassiveIncome();
        return;
    }
    SetLastOpenDate();
    Engine::Log::Info("Saved city date: " + LastOpenDate().ToString());
}

void CityManager::OnGameReady() {
    // Modules registered after the scene was built are there by now.
    _interfaceModule =
        _interfaceModule != nullptr ? _interfaceModule : Core::Game::TryGet<Core::Modules::InterfaceModule>();
    _boostersModule = Core::Game::TryGet<Core::Modules::BoostersModule>();
    // Subscribes only when OnCreate could not, so a live subscription is left alone.
    if (_interfaceModule != nullptr && !_cityState.Active()) {
        _cityState = _interfaceModule->OnCityStateChange.Subscribe([this] { OnCityStateChange(); });
    }
    try {
        // If this throws, _rates stays unset and the remaining steps still run; SetUpShop then
        // logs a warning and leaves the shop as it was.
        _rates = std::make_unique<Core::Economy::FieldMath>(nullptr);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The city's products have no field rates: ") + error.what());
    }
    SettleInitialDollars();
    // The slots come after the rates because SetUpShop turns shops away without them.
    for (const auto& slot : slots) {
        if (ShopSlot* live = slot.Get()) {
            live->OnGameReady();
        }
    }
    // Brings the maximum up to date now that the slots are ready, without leaving it to the timer.
    CalculatePassiveIncome();
    if (Engine::App* app = Engine::App::Of(*this)) {
        _income = app->GetScheduler().Every(
            1.0, [this] { CalculatePassiveIncome(); }, {}, Life());
    }
}

void CityManager::SetUpShop(Shop& shop) {
    // An early call is not queued, so the shop has to be passed in again once the rates exist.
    if (!_rates) {
        Engine::Log::Warning("Shop \"" + shop.i2Key + "\" waits for the game to be ready");
        return;
    }
    shop.SetUp(*_rates);
}

double CityManager::Divider() const {
    // CurrentPassiveIncome divides by this, so a configured value that is zero, negative or not
    // finite is replaced by kDefaultDivider.
    const double divider = static_cast<double>(SDK::RemoteConfig::CityPassiveIncomeDivider.Value());
    if (std::isfinite(divider) && divider > 0.0) {
        return divider;
    }
    // The income timer comes through here every second, so the warning is logged once.
    if (!_dividerLogged) {
        _dividerLogged = true;
        Engine::Log::Warning("city_passive_income_divider " + Engine::InvariantNumber::ToString(divider) +
                             " is not above 0; the city divides by " +
                             Engine::InvariantNumber::ToString(kDefaultDivider));
    }
    return kDefaultDivider;
}

double CityManager::CurrentPassiveIncome() const {
    double income = 0.0;
    for (const auto& slot : slots) {
        const ShopSlot* live = slot.Get();
        if (live == nullptr || !live->HasAssignedShop()) {
            continue;
        }
        if (const Shop* shop = live->AssignedShop.Get()) {
            income += shop->GetProfitPerSecond();
        }
    }
    return income / Divider();
}

// Saves the income only when it beats the stored maximum: with 12 stored, 10 changes nothing,
// while 15 is saved and announced. The save comes before the event so that listeners who read
// MaxPassiveIncome get the new value.
void CityManager::CalculatePassiveIncome() {
    const double income = CurrentPassiveIncome();
    // A maximum that is not a number could never fall again.
    if (!std::isfinite(income) || income <= MaxPassiveIncome()) {
        return;
    }
    SaveModule::SaveGlobalValue<double>(kMaxIncomeKey, income);
    OnMaxPassiveIncomeChangeEvent.Raise();
}

// Pays the maximum income for each whole second away, and that times the ad multiplier for boosted
// seconds. With 100.5 seconds away, 40.2 of them boosted, a maximum of 3 and a multiplier of 2,
// the result is floor(100.5 - 40) * 3 + 40 * 3 * 2 = 180 + 240 = 420.
double CityManager::CalculatePassiveReward() const {
    const double elapsed = ElapsedTime().TotalSeconds();
    // A clock set back owes nothing.
    if (!(elapsed > 0.0)) {
        return 0.0;
    }
    // Time beyond the configured days earns nothing: 2 days cap it at 172800 seconds. A negative
    // setting counts as 0 days.
    const double most = static_cast<double>(std::max(0, SDK::RemoteConfig::MaxPassiveDays.Value())) * 86400.0;
    const double s = std::min(elapsed, most);
    double b = 0.0;
    if (_boostersModule != nullptr) {
        // The boosted part runs from the last open date to AdBoostTime. It is negative when the
        // boost ended earlier, and the clamp below holds it between 0 and the counted time.
        b = (_boostersModule->AdBoostTime() - LastOpenDate()).TotalSeconds();
    }
    b = std::min(std::max(b, 0.0), std::max(s, 0.0));
    const double max = MaxPassiveIncome();
    const double multiplier = static_cast<double>(SDK::RemoteConfig::AdBoostMultiplier.Value());
    const double reward = std::floor(s - std::floor(b)) * max + std::floor(b) * max * multiplier;
    return std::isfinite(reward) && reward > 0.0 ? reward : 0.0;
}

void CityManager::TriggerPassiveIncome() {
    const double reward = CalculatePassiveReward();
    Engine::Log::Info("Base passive income: " + Engine::InvariantNumber::ToString(MaxPassiveIncome()));
    Engine::Log::Info("Elapsed seconds: " + std::to_string(ElapsedSeconds()));
    Engine::Log::Info("Reward: " + Engine::InvariantNumber::ToString(reward));
    // Less than one dollar is not paid, and the saved date is left as it is.
    if (reward < 1.0) {
        return;
    }
    // A short absence is paid straight into the balance; from the configured number of seconds on,
    // the player gets a window instead.
    if (ElapsedSeconds() < SDK::RemoteConfig::SecondsToTriggerPassiveWindow.Value()) {
        if (auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
            currency->Dollars().Add(reward, true);
            // Moving the date right after the payment keeps the same seconds from being paid
            // twice. Without a currency module nothing was paid, so the date stays.
            MarkPassiveIncomePaid();
        }
        return;
    }
    auto* view =
        _interfaceModule != nullptr ? _interfaceModule->Get<Interface::ICityPassiveIncomeView>() : nullptr;
    if (view == nullptr) {
        if (!_viewGapLogged) {
            _viewGapLogged = true;
            Engine::Log::Warning("CityManager: no offline-earnings view for the city's dollars");
        }
        return;
    }
    // Nothing is paid or marked here: the view receives the figures, and the same time goes on
    // counting until a new date is saved.
    view->ShowCityPassiveIncome(reward, ElapsedTime());
}

// Starts a new earning period from now. Call it only after the reward has been added, or the time
// behind that reward is lost.
void CityManager::MarkPassiveIncomePaid() {
    SetLastOpenDate();
    SaveModule::SyncMemoryFile();
}

// Grants players of the older save, once, twice the build price of a shop that sells the vegetable
// of their last purchased field. Each path sets the flag, so later starts return early; other
// players are marked without a grant.
void CityManager::SettleInitialDollars() {
    if (!Core::SaveConverter::IsOldPlayer() || SetInitialDollars()) {
        SaveModule::SaveGlobalValue<bool>(kInitialDollarsKey, true);
        return;
    }
    std::string last;
    const auto& locations = Core::Game::Locations();
    for (std::size_t l = 0; l < locations.size(); ++l) {
        const auto& fields = locations[l]->fields;
        const int count = std::min(kOldFieldsPerLocation, static_cast<int>(fields.size()));
        for (int f = 0; f < count; ++f) {
            if (Core::SaveConverter::LoadNLocationValue<bool>(
                    static_cast<int>(l), "field_" + std::to_string(f) + "_isPurchased", false, false)) {
                // Later fields overwrite earlier ones, so this ends as the vegetable of the last
                // purchased field in the last location that has one.
                last = fields[static_cast<std::size_t>(f)].vegetable;
            }
        }
    }
    if (!last.empty()) {
        const auto& prices = Core::Game::Economy().ShopsBuildPrices();
        for (std::size_t k = 0; k < availableBuildings.size(); ++k) {
            const auto& products = availableBuildings[k].products;
            const bool sells =
                std::any_of(products.begin(), products.end(),
                            [&last](const ShopKind::ProductKind& p) { return p.vegetable == last; });
            if (!sells) {
                continue;
            }
            // Build prices are matched to availableBuildings by index: a price of 500 at k grants
            // 1000. A kind beyond the end of the price list grants nothing.
            if (k < prices.size()) {
                if (auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
                    currency->Dollars().Add(2.0 * prices[k], true);
                }
            }
            // Only the first kind that sells the vegetable counts, so the grant is not added up
            // over several shops.
            break;
        }
    }
    SaveModule::SaveGlobalValue<bool>(kInitialDollarsKey, true);
    SaveModule::SyncMemoryFile();
}

}  // namespace Gameplay::City
