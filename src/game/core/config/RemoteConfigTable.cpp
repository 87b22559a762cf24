/*
 * Sets up the wrappers through which the game reads its remote settings, pairing each with a key
 * string, a built-in default and, for many of the numbers, a range. The maker called depends on
 * the form of the value: Make for numbers and switches, MakeText for free text, MakeJson for JSON
 * text and MakeList for comma-separated numbers. A value starts from its default, and a remembered
 * or fetched value is held against the key's range or text kind before it is used. Since the key
 * string is also the name under which a value is saved, changing it cuts the setting off from what
 * was saved before.
 */
#include "game/core/config/RemoteConfig.h"

namespace SDK {
namespace {

// The three link and storage values ship with the game; the remote configuration may move them.
constexpr const char* kStorePageUrl = "market://details?id=com.tarvengames.quillo.farm.harvest.simulator";
constexpr const char* kSupportPageUrl = "https://www.tarvengames.com/support";
constexpr const char* kCrossPromotionStorage = "https://cdn.tarvengames.com/quillo-farm/";

// The ranges of the numeric keys: durations, speeds, multipliers and divisors above 0; prices, rewards,
// counts and waits at least 0; divisors of counts and sizes of tables at least 1, level caps at most ten
// times their default.
constexpr RemoteRange kPositive = RemoteRange::Positive();
// The lower bound is inclusive here, so 0 passes and -1 is refused, while Positive() excludes its
// bound and refuses 0 as well. NaN fails both, because every comparison with it is false.
constexpr RemoteRange kNonNegative = RemoteRange::NonNegative();
// Inclusive and without an upper bound: 1 passes, 0 is refused. Integer division by 0 is
// undefined, so an integer divisor must never get that far.
constexpr RemoteRange kAtLeastOne = RemoteRange::AtLeast(1);

}  // namespace

// The key table: every remote key with its type and compiled default, in the order apply walks them.
// JSON tables take their default from content/remote/<key>.json; the comment names what reads each.
void RemoteConfig::InitializeRemoteParams() {
    ClearWrappers();
    // The key keeps its own mixed-case spelling, unlike the lower-case keys further down. Keys are
    // matched as text, so tidying the spelling would make it a different key.
    MakeText(RateUsAppStoreUrl, "RateUsAppStoreURL", kStorePageUrl);
    MakeText(RateUsNoUrl, "RateUsNoURL", kSupportPageUrl);
    // Switches carry no range: InRange accepts both values of a bool, so only the default has to
    // be chosen.
    Make(IsRateUsEnabled, "is_rate_us_enabled", true);
    Make(ForceUpdateMinVersion, "force_update_min_version", 0);
    MakeText(ForceUpdateBlackList, "force_update_black_list", ";");
    Make(MoreGamesAward, "more_games_award", 10, kNonNegative);
    Make(MoreGamesInterval, "more_games_interval", 240, kNonNegative);
    Make(MoreGamesMinLevel, "more_games_min_level", 6, kNonNegative);
    MakeText(MoreGamesStorageRef, "more_games_storage_ref", kCrossPromotionStorage);
    Make(MoreGamesEnabledStateIOS, "MoreGamesEnabledStateIOS", false);
    Make(MoreGamesEnabledStateAndroid, "MoreGamesEnabledStateAndroid", false);
    Make(MoreGamesFetchDelay, "more_games_fetch_delay", 5, kNonNegative);
    MakeJson(MoreGamesConfig, "MoreGamesConfig", "");  // cross-promotion: empty until configured
    Make(NotificationsEnabled, "notifications_enabled", true);
    Make(SecondDecorationPrice, "second_decoration_price", 250, kNonNegative, true);
    Make(ThirdDecorationPrice, "third_decoration_price", 500, kNonNegative, true);
    Make(MissionCompletedReward, "mission_completed_reward", 5, kNonNegative, true);
    // A range bounds one key on its own and cannot relate two keys. That a minimum stays below its
    // maximum, as 400000 does below 6000000, therefore depends on choosing the values of a pair
    // together.
    Make(DeviceResMin, "res_min", 400000);
    Make(DeviceResMax, "res_max", 6000000);
    Make(DeviceRamMin, "ram_min", 1.0f);
    Make(DeviceRamMax, "ram_max", 16);
    Make(DeviceStorageMin, "storage_min", 4.0f);
    Make(DeviceStorageMax, "storage_max", 512);
    Make(FBLogPurchaseEnabled, "fb_log_purchase_enabled", true);
    Make(FBLogPurchaseInitEnabled, "fb_log_purchase_init_enabled", true);
    Make(FBLogPurchaseCancelEnabled, "fb_log_purchase_cancel_enabled", true);
    Make(FBDisableAutoLogEvents, "fb_disable_auto_events", true);
    Make(AFIapRevenueEnabled, "af_iap_revenue_enabled", false);
    MakeText(AdCaptionKey, "ad_caption_key", "claim");
    // The last argument is the text used when content has no file for the key. It is handed back
    // without being parsed, so its outer shape has to match what the reader expects: an array
    // here, an object for passive_offers below.
    MakeJson(PassiveOfferPresets, "passive_offer_presets", "[]");      // offer windows
    MakeJson(PassiveOfferVariants, "passive_offer_variants", "[]");    // offer windows
    MakeJson(PassiveOffers, "passive_offers", "{}");                   // balance tables
    MakeJson(DiamondPassiveOffers, "diamond_passive_offers", "{}");    // balance tables
    MakeJson(PassiveIncomePresets, "passive_income_presets", "[]");    // offer windows
    MakeJson(PassiveIncomeVariants, "passive_income_variants", "[]");  // offer windows
    MakeJson(PassiveIncomeCycle, "passive_income_cycle", "[]");        // offer windows
    Make(HoursToShowPassiveIncomeModule, "hours_to_show_passive_income_module", 4, kNonNegative);
    MakeJson(CoinsPlanePresets, "coins_plane_presets", "[]");        // offer windows
    MakeJson(CoinsPlaneCycle, "coins_plane_cycle", "[]");            // offer windows
    MakeJson(DiamondsPlanePresets, "diamonds_plane_presets", "[]");  // offer windows
    MakeText(DiamondsPlaneVariant, "diamonds_plane_variant", "diamonds");
    MakeJson(ModulesPresets, "modules_presets", "[]");    // offer windows
    MakeJson(ModulesVariants, "modules_variants", "[]");  // offer windows
    MakeJson(FieldsParams, "fields_params", "[]");        // balance tables
    MakeJson(ShopsParams, "shops_params", "[]");          // balance tables
    // Both ends are inclusive, so 1 and 6000 pass while 0 and 6001 are refused. The upper end
    // matters for memory and time: a curve that CoreMath builds up to level 6000 holds 6000
    // doubles, one for each level.
    Make(MaxFieldLevel, "max_field_level", 600, RemoteRange::Between(1, 6000));
    Make(MaxTractorLevel, "max_tractor_level", 800, RemoteRange::Between(1, 8000));
    Make(FieldCycleDuration, "field_cycle_duration", 8.0f, kPositive);
    Make(StandardTruckArrivalTime, "standard_truck_arrival_time", 2.5f, kPositive);
    Make(CartonLoadingTime, "carton_loading_time", 4.0f, kPositive);
    // The default sits on the lower bound, so a remote value can raise this divisor but not lower
    // it.
    Make(FrequencyOfTractorParamsChange, "frequency_of_tractor_params_change", 1, kAtLeastOne);
    // A step may be 0, which leaves a speed unchanged when added, whereas the base speed and the
    // rate below must stay above 0.
    Make(TractorDrivingSpeedStep, "tractor_driving_speed_step", 0.01f, kNonNegative);
    Make(TractorBaseSpeed, "tractor_base_speed", 0.5f, kPositive);
    Make(TractorSpeedRate, "tractor_speed_rate", 1.2f, kPositive);
    Make(TractorBaseSpeedPerUnit, "tractor_base_speed_per_unit", 5.0f, kPositive);
    Make(TractorLoadingTime, "tractor_loading_time", 4.0f, kPositive);
    // Exactly 0 is refused because a floating-point division by it would give infinity or NaN and
    // carry that into later sums. Fractions remain allowed: a divider of 0.5 passes and doubles
    // the amount it divides.
    Make(PassiveIncomeDivider, "passive_income_divider", 4.0f, kPositive);
    Make(CityPassiveIncomeDivider, "city_passive_income_divider", 5.0f, kPositive);
    MakeJson(FarmParams, "farm_params", "{}");                       // balance tables
    MakeJson(CartonsParams, "cartons_params", "{}");                 // balance tables
    MakeJson(FieldsPurchasePrices, "fields_purchase_prices", "[]");  // balance tables
    MakeJson(ManagersPrices, "managers_prices", "{}");               // balance tables
    // The entries must not descend, or the range check refuses the whole list rather than the
    // single entry. Equal neighbours pass: "5,5,10" is accepted and "5,10,5" is not.
    MakeList(SeedsLevels, "seeds_levels", RemoteTextKind::IntList,
             "1,5,10,15,20,25,30,40,50,60,70,85,100,120,140,160,180,200,225,250,275,300,325,350,375,400");
    // The suffix is part of the key although the wrapper's name lacks it. A value stored under
    // workers_levels is a different entry and is not picked up here; the other keys ending in _v2
    // work the same way.
    MakeList(WorkersLevels, "workers_levels_v2", RemoteTextKind::IntList, "4,15,200");
    MakeList(ShelvesLevels, "shelves_levels", RemoteTextKind::IntList, "1,50,200,350");
    MakeJson(LocationsParams, "locations_params", "[]");    // balance tables
    MakeJson(ManagersQuality, "managers_quality", "{}");    // balance tables
    MakeJson(ManagersBoosters, "managers_boosters", "{}");  // balance tables
    // Multipliers need only be above 0, not at least 1, so a factor such as 0.7 that shrinks what
    // it is applied to is a valid setting.
    Make(TractorSpeedBoosterMultiplier, "tractor_speed_booster_multiplier", 0.7f, kPositive);
    MakeJson(GlobalBoosters, "global_boosters", "[]");               // balance tables
    MakeJson(GlobalBoostersColors, "global_boosters_colors", "{}");  // balance tables
    Make(AdBoostMultiplier, "ad_boost_multiplier", 2.0f, kPositive);
    // Both ends can be used: 1 and 10080 pass, 0 and 10081 are refused. A refused value is not
    // clamped to the nearest end.
    Make(AdBoostMinutes, "ad_boost_minutes", 120, RemoteRange::Between(1, 10080));
    Make(AdBoostMaxAmount, "ad_boost_max_amount", 6, RemoteRange::Between(1, 60));
    MakeJson(BaseGatingParams, "base_gating_params", "[]");          // balance tables
    MakeJson(PrestigeGatingParams, "prestige_gating_params", "[]");  // balance tables
    MakeJson(CityGatingParams, "city_gating_params", "[]");          // balance tables
    Make(MinDiamondsGatePrice, "min_diamonds_gate_price", 1, kNonNegative);
    MakeJson(ShopBundles, "shop_bundles_v2", "[]");               // bundles
    MakeJson(ShopReviewBundles, "shop_review_bundles_v2", "[]");  // bundles
    Make(EnableBundlesReview, "enable_bundles_review", false);
    MakeJson(ShopDiamondsPacks, "shop_diamonds_packs", "[]");    // shop
    MakeJson(ShopBoosters, "shop_boosters", "[]");               // shop
    MakeJson(ShopInstantCoins, "shop_instant_coins", "[]");      // shop
    MakeJson(ShopInstantDollars, "shop_instant_dollars", "[]");  // shop
    MakeJson(GiftRewards, "gift_rewards", "[]");                 // gift box
    Make(GiftHoursToRefresh, "gift_hours_to_refresh", 4, kNonNegative);
    Make(PrestigeDiamondsReward, "prestige_diamonds_reward", 100, kNonNegative);
    // This key and the next form a lower and an upper limit, 2 and 8 by default. Each is checked
    // only for being non-negative, so change them with the other in view.
    Make(MissionsMinAutoVegetables, "missions_min_auto_vegetables", 2, kNonNegative);
    Make(MissionsMaxAutoVegetables, "missions_max_auto_vegetables", 8, kNonNegative);
    MakeJson(RateUsThresholds, "rate_us_thresholds", "[]");  // balance tables
    Make(MaxPlaneAttempts, "max_plane_attempts", 6, kNonNegative);
    Make(PlaneRetrySeconds, "plane_retry_seconds", 60.0f, kPositive);
    Make(MaxPassiveDays, "max_passive_days", 7, kNonNegative);
    Make(MinPassiveSeconds, "min_passive_seconds", 15, kNonNegative);
    Make(LegacyRewardDiamonds, "legacy_reward_diamonds", 1300, kNonNegative);
    Make(LegacyRewardCashHours, "legacy_reward_cash_hours", 48, kNonNegative);
    Make(UpgradesDiamondReward, "upgrades_diamond_reward", 3, kNonNegative);
    Make(MaxShopLevel, "max_shop_level", 600, RemoteRange::Between(1, 6000));
    Make(RawMaterialsBaseValue, "raw_materials_base_value", 2.0f, kPositive);
    // The change may be 0, which keeps the base value constant, while the base value itself has to
    // be above 0.
    Make(RawMaterialsChangeValue, "raw_materials_change_value", 0.2f, kNonNegative);
    Make(FrequencyOfRawMaterialsChange, "frequency_of_raw_materials_change", 8, kAtLeastOne);
    // The text is split inside a number: adjacent literals are joined without a separator, so "7."
    // and "1251E+26" become 7.1251E+26. Adding a comma or a space at the break would change the
    // list. Prices are checked for being finite and non-negative, but not for their order.
    MakeList(BulldozerPrices, "bulldozer_prices", RemoteTextKind::DoubleList,
             "1,94320000,697300000000,36420000000000,8.4292E+15,2.683E+17,6.783E+19,2.8352E+22,5.2312E+24,7."
             "1251E+26,4.972E+28,5.5921E+30,3.762E+32,9.524E+34,1.9832E+36");
    // Here both breaks fall after a comma, and that comma has to stay. Without it the second break
    // would fuse two prices into 2.345E+188.985E+19. The prices are doubles because the largest,
    // 5.163E+27, is far beyond a 64-bit integer.
    MakeList(ShopsBuildPrices, "shops_build_prices", RemoteTextKind::DoubleList,
             "1,8000,191000,24300000,7432000000,2153000000000,543200000000000,8.375E+15,3.955E+17,2.345E+18,"
             "8.985E+19,3.143E+21,2.976E+23,8.321E+25,5.163E+27");
    Make(SecondsToTriggerPassiveWindow, "seconds_to_trigger_passive_window", 60, kNonNegative);
    Make(UnlockMapIndex, "unlock_map_index", 1, kNonNegative);
    Make(UnlockCityIndex, "unlock_city_index", 1, kNonNegative);
    Make(UnlockManagersLevel, "unlock_managers_level", 20, kNonNegative);
    Make(UnlockManagersLevelFtux, "unlock_managers_level_ftux", 4, kNonNegative);
    Make(TutorialOnlyOnce, "tutorial_only_once", true);
    Make(PlaneFlightDuration, "plane_flight_duration", 20.0f, kPositive);
    Make(GlobalPassiveOffers, "global_passive_offers", false);
    Make(RemoveGatingAd, "remove_gating_ad", true);
    Make(AutoHarvesting, "auto_harvesting", false);
    Make(AnimateCartons, "animate_cartons", true);
    MakeJson(Notifications, "notifications", "{}");  // notifications
    Make(ManagersBoostersForAds, "managers_boosters_for_ads", false);
    Make(ManagersBoostersFtuxTap, "managers_boosters_ftux_tap", true);
    MakeJson(ExperienceParams, "experience_params", "{}");  // experience and rank
    MakeJson(RankUpPresets, "rank_up_presets_v2", "[]");    // offer windows
    MakeJson(RankUpVariants, "rank_up_variants_v2", "[]");  // offer windows
    MakeJson(RankUpCycle, "rank_up_cycle", "[]");           // offer windows
    MakeList(FirstRankUps, "first_rank_ups", RemoteTextKind::IntList, "160,200,250");
    Make(MaxPortersSpeed, "max_porters_speed", 2.0f, kPositive);
    Make(PortersUpgrades, "porters_upgrades", 10, RemoteRange::Between(1, 100));
    Make(SecondPorterPrice, "second_porter_price", 150, kNonNegative);
    Make(ThirdPorterPrice, "third_porter_price", 300, kNonNegative);
    // These are whole numbers, yet the list is a DoubleList because it holds prices. An IntList is
    // treated as levels and would also be refused for a descending pair.
    MakeList(CoinsPortersPrices, "coins_porters_prices", RemoteTextKind::DoubleList,
             "1,2000,12000,300000,53000000");
    Make(PortersUpgradePrice, "porters_upgrade_price", 50, kNonNegative);
    Make(PortersUnlockLevel, "porters_unlock_level", 12, kNonNegative);
    Make(EnablePassiveIncomeRank, "enable_passive_income_rank", 2, kNonNegative);
    Make(PortersBoosterPrice, "porters_booster_price", 50, kNonNegative);
    // The duration must be above 0, while the two waits below accept 0, meaning no wait at all.
    Make(PortersBoosterDuration, "porters_booster_duration", 240.0f, kPositive);
    Make(PortersBoosterAwaitingTime, "porters_booster_awaiting_time", 30, kNonNegative);
    Make(PortersBoosterInterval, "porters_booster_interval", 120, kNonNegative);
    Make(CityUnlockRank, "city_unlock_rank", 20, kNonNegative);
    Make(FtuxRequiredVegetables, "ftux_required_vegetables", 5, kNonNegative);
    Make(UpgradeSwitchUnlockIndex, "upgrade_switch_unlock_index", 2, kNonNegative);
    MakeList(BundlePopupRanks, "bundle_popup_ranks", RemoteTextKind::IntList, "2,3,4,5,6,7,8,9,10");
    Make(MapUnlockRank, "map_unlock_rank", 8, kNonNegative);
    Make(DisableTractorCapacity, "disable_tractor_capacity", true);
    // The wrapper and its key differ by one letter, Manager against managers, and
    // enable_farmer_emoji below differs from its wrapper in the same way. Search for the key
    // string when tracing a remote value.
    Make(ManagerSelectDiamondsCost, "managers_select_diamonds_cost", 50, kNonNegative);
    Make(ResetManagersCardsOnRetry, "reset_managers_cards_on_retry", false);
    Make(TractorBaseUnloadTime, "tractor_base_unload_time", 3.0f, kPositive);
    Make(TractorUnloadTimeMultiplier, "tractor_unload_time_multiplier", 0.7f, kPositive);
    Make(EnableFarmersEmoji, "enable_farmer_emoji", true);
    Make(SecondsToShowTips, "seconds_to_show_tips", 15, kNonNegative);
    MakeJson(FieldsAdCounters, "fields_ad_counters", "[]");          // balance tables
    MakeJson(WelcomeBundleDetails, "welcome_bundle_details", "{}");  // welcome bundle
    Make(PremiumTractorDrivingMultiplier, "premium_tractor_driving_multiplier", 0.75f, kPositive);
    Make(PremiumTractorLoadingMultiplier, "premium_tractor_loading_multiplier", 0.75f, kPositive);
    Make(InitialDiamonds, "initial_diamonds", 10, kNonNegative);
    // Despite its name this is a switch and not a length of time: the default is a bool, so no
    // range applies.
    Make(NotificationsDebugTime, "notifications_debug_time", false);
}

}  // namespace SDK
