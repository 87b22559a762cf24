#pragma once

namespace Interface::ConfigurableComponents::Events {

// The offer names the views report, also the ad placements of their rewarded buttons.
struct AdOfferType {
    static constexpr const char* PassiveOfferCoins = "passive_offer_coins";
    static constexpr const char* PassiveOfferBooster = "passive_offer_booster";
    static constexpr const char* PassiveIncome = "passive_income";
    static constexpr const char* CoinsPlane = "coins_plane";
    static constexpr const char* DiamondsPlane = "diamonds_plane";
    static constexpr const char* RankUp = "rank_up";
};

}  // namespace Interface::ConfigurableComponents::Events
