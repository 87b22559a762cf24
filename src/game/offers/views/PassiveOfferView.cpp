/*
 * Picks an offer window by the last reward, from one ordered map built out of the coin and diamond
 * tables. Each showing looks up the entry and sets the offer's analytics name to match the chosen
 * window before that window loads. The map is filled on first need and rebuilt whenever FetchData
 * runs.
 */
#include "game/offers/views/PassiveOfferView.h"

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/offers/events/AdOfferType.h"

namespace Interface::ConfigurableComponents::Views {

PassiveOfferView::PassiveOfferView() {
    offer = Events::AdOffer(Events::AdOfferType::PassiveOfferCoins, "yes", "fly");
}

void PassiveOfferView::Show() {
    RewardView::Show();
    SetInitTimestamp();
}

void PassiveOfferView::FetchData() {
    // Without the clear, a second fetch would find its own diamond entries from the first one and
    // report them as duplicates, and removed thresholds would linger.
    _offers.clear();
    const auto& economy = Core::Game::Economy();
    for (const auto& [threshold, settings] : economy.PassiveOffers()) {
        _offers[threshold] = settings;
    }
    for (const auto& [threshold, settings] : economy.DiamondPassiveOffers()) {
        if (_offers.contains(threshold)) {
            Engine::Log::Error("[Passive offer] Threshold " + Engine::InvariantNumber::ToString(threshold) +
                               " is in both offer tables; the coin offer is kept");
            continue;
        }
        _offers[threshold] = settings;
    }
}

ViewSettings PassiveOfferView::SettingsFor(double lastReward) const {
    // upper_bound gives the first threshold above the reward, so the entry before it is the
    // highest one reached. With thresholds 10, 100 and 500, a reward of 100 picks 100 and 99 picks
    // 10; 5 has no entry before it and falls through to the default, as does an empty map.
    auto above = _offers.upper_bound(lastReward);
    if (above != _offers.begin()) {
        return std::prev(above)->second;
    }
    const OfferComponent* component = window.Get();
    const std::string fallback =
        component != nullptr ? component->Variants().DefaultVariant() : std::string();
    Engine::Log::Error("[Passive offer] No offer at or below " +
                       Engine::InvariantNumber::ToString(lastReward) + "; the window's default " + fallback +
                       " is shown");
    return {fallback, std::nullopt};
}

ViewSettings PassiveOfferView::GetCurrentSettings() {
    if (_offers.empty()) {
        FetchData();
    }
    ViewSettings settings = SettingsFor(Core::Game::Economy().LastReward());
    // Chosen by substring, so a window name containing "coins" anywhere counts as a coin offer and
    // every other name as a booster.
    offer.offerName = settings.window.find("coins") != std::string::npos
                          ? Events::AdOfferType::PassiveOfferCoins
                          : Events::AdOfferType::PassiveOfferBooster;
    return settings;
}

void PassiveOfferView::OnExit() {
    Engine::Log::Info("[Passive offer] Claimed");
}

}  // namespace Interface::ConfigurableComponents::Views
