/*
 * Settles once, at load, whether the reward is for the farm or the city, and that choice drives
 * the bar, the sprite set, the name, the source of the amount, the payment and the pop-up.
 * SetVariant gathers the amount and the time away, fills the texts and starts the count-up in the
 * owner's description. Claim and Cancel then differ only in the figure they give PayAndPlay and in
 * Cancel reporting its choice. SetVariant must run before either, since they read the fields it
 * leaves behind.
 */
#include "game/offers/rewards/PassiveIncomeRewardRework.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/ICityOfflineIncome.h"
#include "game/core/Location.h"
#include "game/core/SoftCurrency.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/IPassiveIncomeView.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/events/AdOfferVariant.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/RewardComponent.h"
#include "game/offers/rewards/RewardTexts.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface::ConfigurableComponents::Rewards {

void PassiveIncomeRewardRework::SetVariant(const Variant<Details>& variant) {
    CurrencyReward::SetVariant(variant);
    // The view keeps the absence it was opened with; shown any other way, the reward reads the place the
    // player is looking at.
    const auto* view = dynamic_cast<const Interface::IPassiveIncomeView*>(View());
    const std::optional<Interface::IPassiveIncomeView::OfflineEarnings> held =
        view != nullptr ? view->HeldEarnings() : std::nullopt;
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // Held earnings win over the view shown now, so the currency stays matched to the amount taken
    // from them below. Without held earnings and without an interface module, this counts as the
    // farm.
    _isCity = held ? held->isCity : module != nullptr && module->IsCityActive();
    if (auto* bar = rewardBar.Get()) {
        bar->sprite = _isCity ? dollarsBar : coinsBar;
    }
    RewardComponent* owner = Owner();
    if (owner != nullptr) {
        if (auto* text = owner->description.Get()) {
            text->spriteSet = _isCity ? dollarsSpriteAsset : coinsSpriteAsset;
        }
    }
    // The city's index is the number of locations: with five of them it is 5, just after 0 to 4.
    // Adding a location therefore shifts the city's sprite by one.
    const int spriteIndex = _isCity ? static_cast<int>(Core::Game::Locations().size())
                                    : Core::Modules::SaveModule::CurrentLocationId();
    // This key also serves the farm when no locations are loaded, which avoids asking for a
    // current location.
    std::string nameKey = "city";
    if (!_isCity && !Core::Game::Locations().empty()) {
        nameKey = Core::Game::GetCurrentLocation().i2Key;
    }
    RewardTexts::SetText(locationName, "<sprite=" + std::to_string(spriteIndex) + ">" +
                                           Core::Game::Localization().GetTranslation(nameKey));

    Engine::TimeSpan elapsed;
    // Clears the figure of an earlier load, because the branches below may find no source and
    // leave amount untouched; the time away then stays at its default.
    amount = 0.0;
    if (held) {
        amount = held->reward;
        elapsed = held->timeAway;
    } else if (_isCity) {
        if (Core::ICityOfflineIncome* city = City()) {
            amount = city->CalculatePassiveReward();
            elapsed = city->ElapsedTime();
        }
    } else if (auto* passiveIncome = Core::Game::TryGet<Core::Modules::PassiveIncomeModule>()) {
        amount = passiveIncome->Reward();
        elapsed = passiveIncome->TimeElapsed();
    }
    RewardTexts::SetText(elapsedTime, Utils::Extensions::TimeSpanExtensions::ToGameFormat(elapsed, true));
    const std::optional<int> times = VariantDetails().multiplier;
    // An amount of 500 with a multiplier of 3 gives 1500. Without a multiplier this is 0, not the
    // plain amount.
    _multipliedReward = times.has_value() ? amount * static_cast<double>(*times) : 0.0;
    RewardTexts::SetText(regularAmount, Utils::CalcUtils::FormatNumber(amount, false));
    if (owner != nullptr) {
        // Written at once because CountUp waits before its first step, and the description would
        // show its previous text until then.
        RewardTexts::SetText(owner->description, Description(amount));
        Engine::Ref<RewardComponent> counted(owner);
        Engine::LifeToken life = Life();
        // The owner is a separate object, so its Ref is checked at each step as well as this
        // reward's life; the latter matters because Description is called through this.
        CountUp(amount, _multipliedReward, [this, life, counted](double value) {
            if (RewardComponent* component = counted.Get(); component != nullptr && life.IsAlive()) {
                RewardTexts::SetText(component->description, Description(value));
            }
        });
    }
}

std::string PassiveIncomeRewardRework::Description(double value) const {
    // The text after the figure is set back to white, so only the amount shows in green.
    return RewardTexts::Replace(
        Core::Game::Localization().GetTranslation("watch_ad_for_cash"), kAmountPlaceholder,
        "<color=green>" + Utils::CalcUtils::FormatNumber(value, false) + "<color=white>");
}

void PassiveIncomeRewardRework::Claim() {
    PayAndPlay(_multipliedReward);
}

void PassiveIncomeRewardRework::Cancel() {
    ReportChoice(Events::AdOfferVariant::Free);
    PayAndPlay(amount);
}

Core::ICityOfflineIncome* PassiveIncomeRewardRework::City() {
    return Core::Modules::ReferenceModule::ComponentOn<Core::ICityOfflineIncome>(
        &Core::Modules::ReferenceModule::cityManager);
}

void PassiveIncomeRewardRework::PayAndPlay(double value) {
    // Uses the choice stored at load, so switching between farm and city while the offer is open
    // does not change the currency paid.
    if (_isCity) {
        Core::ICityOfflineIncome* city = City();
        // The absence is marked as paid only together with an actual payment. A zero, negative or
        // non-finite value, or missing currencies, adds no dollars and leaves the absence
        // unmarked.
        if (city == nullptr) {
            if (!_cityGapLogged) {
                _cityGapLogged = true;
                Engine::Log::Warning("PassiveIncomeRewardRework: no city in the scene to pay its dollars");
            }
        } else if (auto* currencies = Currencies();
                   currencies != nullptr && std::isfinite(value) && value > 0.0) {
            // The dollars and the settled absence go into one save, as the farm's coins do.
            currencies->Dollars().Add(value, false);
            city->MarkPassiveIncomePaid();
            Core::Modules::SaveModule::SyncMemoryFile();
        }
    } else if (auto* passiveIncome = Core::Game::TryGet<Core::Modules::PassiveIncomeModule>()) {
        passiveIncome->PayOfflineIncome(value, false);
    }
    Reward::ShowAnimation();
    // Copied to a local so that the lambda does not hold this.
    const bool dollars = _isCity;
    PlayThenReload([value, dollars](ClaimAnimation& animation, std::function<void()> done) {
        if (dollars) {
            animation.ShowDollarsAnimation(value, std::move(done));
        } else {
            animation.ShowCoinsAnimation(value, std::move(done));
        }
    });
}

}  // namespace Interface::ConfigurableComponents::Rewards
