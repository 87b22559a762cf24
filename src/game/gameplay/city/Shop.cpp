/*
 * Runs a built shop: it gathers vegetables on each unlocked shelf once a second and pays dollars
 * when a shelf is full. SetUp reads the saved ordinal, builds the math from it, links the products
 * to their fields and starts the repeating ProductionStep, so the ordinal must be saved first.
 * Level changes redraw the look through Refresh, and dollar changes update the upgrade notice
 * through SetNotifier. GetProfitPerSecond works out the same earnings as an average, without
 * touching the shelves.
 */
#include "game/gameplay/city/Shop.h"

#include <cmath>
#include <exception>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/core/particles/DollarsEffect.h"
#include "game/gameplay/city/SlotProgressGate.h"

namespace Gameplay::City {
namespace {

using Core::Modules::SaveModule;

}  // namespace

int Shop::IndexOf(const std::string& key) {
    return SaveModule::LoadValue<int>(key + "_index", -1, true);
}

// The ordinal is written once per kind: it picks the balance entry, so a later value would move
// the shop to other prices and incomes.
void Shop::SetIndex(int index) {
    if (Index() == -1) {
        SaveModule::SaveValue<int>(i2Key + "_index", index, true);
    }
}

void Shop::SetUp(const Core::Economy::FieldMath& rates) {
    if (_setUp) {
        return;
    }
    // Set before the work begins, so a second call neither subscribes twice nor starts a second
    // production routine, even when the math could not be built.
    _setUp = true;
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (currency != nullptr) {
        _dollarsChange = currency->Dollars().OnCurrentAmountChange.Subscribe([this] { SetNotifier(); });
    }
    const int index = Index();
    try {
        // If this throws, _math stays null: Shelves gives 0, no look is shown and the production
        // step stops before any sale.
        _math = std::make_unique<Core::Economy::ShopMath>(index, i2Key);
    } catch (const std::exception& error) {
        Engine::Log::Error("Shop \"" + i2Key + "\" with ordinal " + std::to_string(index) +
                           " has no balance entry; it produces nothing: " + error.what());
    }
    if (_math) {
        _levelChange = _math->OnLevelChange.Subscribe([this] { Refresh(); });
    }
    for (Product& product : products) {
        product.InitializeMath(rates);
    }
    Refresh();
    SetNotifier();
    ProductionStep();
    if (Engine::App* app = Engine::App::Of(*this)) {
        _production = app->GetScheduler().Every(
            1.0, [this] { ProductionStep(); }, {}, Life());
    }
}

void Shop::OnRemove() {
    _production.Stop();
}

void Shop::Refresh() {
    const int shelves = Shelves();
    // Cleared first, so that when no look matches the shelf count, SetNotifier has no stale notice
    // to switch on.
    notifier.Reset();
    for (std::size_t i = 0; i < variants.size(); ++i) {
        // Look i stands for i + 1 shelves: with 2 shelves variants[1] is shown, and with 0 shelves
        // none is.
        const bool shown = static_cast<int>(i) + 1 == shelves;
        if (auto* renderer = variants[i].renderer.Get()) {
            renderer->GetNode().SetActive(shown);
        }
        if (shown) {
            notifier = variants[i].notifier;
        }
        if (auto* notice = variants[i].notifier.Get(); notice != nullptr && !shown) {
            notice->SetActive(false);
        }
    }
    SetNotifier();
}

void Shop::SetNotifier() {
    if (Engine::Node* notice = notifier.Get()) {
        notice->SetActive(_math != nullptr && _math->CanUpgrade());
    }
}

// A missing gate counts as unfinished, so a shop without one earns nothing.
bool Shop::IsGateFinished() const {
    const SlotProgressGate* gate = SlotGate.Get();
    return gate != nullptr && gate->IsFinished();
}

double Shop::GetProfitPerSecond() const {
    if (SlotGate.Get() == nullptr || !_math || !IsGateFinished()) {
        return 0.0;
    }
    const int shelves = _math->Shelves();
    const float raw = _math->RawMaterials();
    const double income = _math->Income();
    double sum = 0.0;
    for (std::size_t i = 0; i < products.size() && static_cast<int>(i) < shelves; ++i) {
        const Product& product = products[i];
        if (!product.IsInitialized || product.VegetablesPerSecond <= 0.0f) {
            continue;
        }
        // n is the whole number of seconds needed to fill the shelf. With a need of 10 and a rate
        // of 3 it is ceil(3.33) = 4, so an income of 20 counts as 5 per second. The first branch
        // also takes a need of 0 or less, which keeps n from becoming 0.
        const double n = product.VegetablesPerSecond > raw
                             ? 1.0
                             : std::ceil(static_cast<double>(raw) / product.VegetablesPerSecond);
        sum += income / n;
    }
    return sum;
}

// Each call adds subscriptions beside the earlier ones, so calling it twice makes one tap run both
// actions.
void Shop::SetTapAction(std::function<void()> action) {
    for (const auto& handler : tapHandlers) {
        if (auto* button = handler.Get()) {
            _taps.push_back(button->onTap.Subscribe(action));
        }
    }
}

void Shop::ProductionStep() {
    // Rates are refreshed ahead of the checks below because GetProfitPerSecond reads them even
    // while the city view is hidden.
    for (Product& product : products) {
        product.RefreshRate();
    }
    if (!Core::Game::IsCityActive() || !_math || !IsGateFinished()) {
        return;
    }
    const int shelves = _math->Shelves();
    const float raw = _math->RawMaterials();
    auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    double earned = 0.0;
    for (std::size_t i = 0; i < products.size() && static_cast<int>(i) < shelves; ++i) {
        Product& product = products[i];
        // The second after a sale empties the shelf and gathers nothing. With a need of 10 and a
        // rate of 3 the shelf goes 3, 6, 9, 10 (sold), 0, so one sale takes five steps.
        if (product.IsProduced) {
            product.IsProduced = false;
            product.Materials = 0.0f;
            continue;
        }
        // Without supply nothing is gathered, so a need of 0 or less cannot sell from nothing.
        if (product.VegetablesPerSecond <= 0.0f) {
            continue;
        }
        product.Materials += product.VegetablesPerSecond;
        if (product.Materials >= raw) {
            // The surplus is dropped rather than carried over: 12 gathered against a need of 10
            // stays at 10, and one step sells at most one batch per shelf.
            product.Materials = raw;
            product.IsProduced = true;
            const double multiplier =
                boosters != nullptr ? static_cast<double>(boosters->CurrentGlobalMultiplier()) : 1.0;
            earned += _math->Income() * multiplier;
        }
    }
    // One payment for the step's sales: each is paid in the same instant, and every listener of the
    // dollars hears of it once.
    if (currency != nullptr && earned > 0.0) {
        currency->Dollars().Add(earned, true);
    }
    // Smaller sums are still paid above; they just play no effect.
    if (std::abs(earned) >= 0.01) {
        PlaySaleEffect(earned);
    }
}

void Shop::PlaySaleEffect(double amount) {
    if (Engine::Animator* cash = animator.Get()) {
        cash->SetTrigger(kCash);
    }
    auto* pools = Core::Game::TryGet<Core::Modules::PoolModule>();
    Engine::App* app = Engine::App::Of(*this);
    if (pools == nullptr || app == nullptr) {
        return;
    }
    auto& pool = pools->DollarEffectPool();
    Particles::DollarsEffect* effect = nullptr;
    // The dollars are already paid by now, so a failure here costs only the pop-up.
    try {
        effect = pool.Get(std::nullopt, std::nullopt, &GetNode());
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("No dollars pop-up: ") + error.what());
        return;
    }
    effect->GetNode().SetLocalPosition({0.0f, 1.5f, 0.0f});
    // Only the city camera sees the city.
    effect->GetNode().SetLayerRecursively(GetNode().Layer());
    auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    effect->SetAmount(amount, boosters != nullptr && boosters->IsAnyGlobalBoosterActive());
    // The callback runs seconds later, so it holds a Ref instead of the raw pointer and looks the
    // pool module up again.
    Engine::Ref<Particles::DollarsEffect> handed(effect);
    app->GetScheduler().After(
        kEffectSeconds,
        [handed] {
            if (auto* pools = Core::Game::TryGet<Core::Modules::PoolModule>()) {
                pools->DollarEffectPool().ReturnObject(handed.Get());
            }
        },
        {}, pools->DollarEffectPool().Life());
}

}  // namespace Gameplay::City
