#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scheduler/Routine.h"
#include "game/core/config/RemoteConfigValue.h"
#include "platform/services/IRemoteConfigService.h"

namespace SDK {

// The remote configuration: one wrapper per remote key, each read by the rest of the game at the moment
// it needs the value (RemoteConfig::MaxFieldLevel), all made from the key table when the component is
// created; the fetch that applies the service's values to them; and the loading gate after which the
// game declares itself ready. Its state is class-wide, like the registry's, and Reset returns it to a
// fresh start.
class RemoteConfig : public Engine::Component {
public:
    static constexpr int kFetchAttempts = 3;
    static constexpr double kFetchPollSeconds = 1.0;
    static constexpr double kGateStepSeconds = 0.2;
    static constexpr double kGateLimitSeconds = 9.0;
    static constexpr int kGateOfflineChecks = 10;

    // The first apply of the run.
    static inline Engine::Event<> OnConfigLoaded;
    // Every later apply.
    static inline Engine::Event<> OnConfigRefreshed;
    // Once, at the end of the gate, right after the economy tables were built.
    static inline Engine::Event<> OnConfigChecked;
    // Once, right after OnConfigChecked; a handler added after the gate passed is never called.
    static inline Engine::Event<> OnGameReady;

    static bool IsLoaded() { return _isLoaded; }
    static int LoadsCount() { return _loadsCount; }
    static bool IsChecked() { return _isChecked; }
    // True only once every OnGameReady handler has run: inside them it is still false.
    static bool IsGameReady() { return _isGameReady; }

    // Registration lists in key-table order; each wrapper joins the list of its type when it is made.
    static inline std::vector<RemoteConfigInt*> Ints;
    static inline std::vector<RemoteConfigBool*> Bools;
    static inline std::vector<RemoteConfigString*> Strings;
    static inline std::vector<RemoteConfigFloat*> Floats;

    static inline RemoteConfigString RateUsAppStoreUrl;
    static inline RemoteConfigString RateUsNoUrl;
    static inline RemoteConfigBool IsRateUsEnabled;
    static inline RemoteConfigInt ForceUpdateMinVersion;
    static inline RemoteConfigString ForceUpdateBlackList;
    static inline RemoteConfigInt MoreGamesAward;
    static inline RemoteConfigInt MoreGamesInterval;
    static inline RemoteConfigInt MoreGamesMinLevel;
    static inline RemoteConfigString MoreGamesStorageRef;
    static inline RemoteConfigBool MoreGamesEnabledStateIOS;
    static inline RemoteConfigBool MoreGamesEnabledStateAndroid;
    static inline RemoteConfigInt MoreGamesFetchDelay;
    static inline RemoteConfigString MoreGamesConfig;
    static inline RemoteConfigBool NotificationsEnabled;
    static inline RemoteConfigInt SecondDecorationPrice;
    static inline RemoteConfigInt ThirdDecorationPrice;
    static inline RemoteConfigInt MissionCompletedReward;
    static inline RemoteConfigInt DeviceResMin;
    static inline RemoteConfigInt DeviceResMax;
    static inline RemoteConfigFloat DeviceRamMin;
    static inline RemoteConfigInt DeviceRamMax;
    static inline RemoteConfigFloat DeviceStorageMin;
    static inline RemoteConfigInt DeviceStorageMax;
    static inline RemoteConfigBool FBLogPurchaseEnabled;
    static inline RemoteConfigBool FBLogPurchaseInitEnabled;
    static inline RemoteConfigBool FBLogPurchaseCancelEnabled;
    static inline RemoteConfigBool FBDisableAutoLogEvents;
    static inline RemoteConfigBool AFIapRevenueEnabled;
    static inline RemoteConfigString AdCaptionKey;
    static inline RemoteConfigString PassiveOfferPresets;
    static inline RemoteConfigString PassiveOfferVariants;
    static inline RemoteConfigString PassiveOffers;
    static inline RemoteConfigString DiamondPassiveOffers;
    static inline RemoteConfigString PassiveIncomePresets;
    static inline RemoteConfigString PassiveIncomeVariants;
    static inline RemoteConfigString PassiveIncomeCycle;
    static inline RemoteConfigInt HoursToShowPassiveIncomeModule;
    static inline RemoteConfigString CoinsPlanePresets;
    static inline RemoteConfigString CoinsPlaneCycle;
    static inline RemoteConfigString DiamondsPlanePresets;
    static inline RemoteConfigString DiamondsPlaneVariant;
    static inline RemoteConfigString ModulesPresets;
    static inline RemoteConfigString ModulesVariants;
    static inline RemoteConfigString FieldsParams;
    static inline RemoteConfigString ShopsParams;
    static inline RemoteConfigInt MaxFieldLevel;
    static inline RemoteConfigInt MaxTractorLevel;
    static inline RemoteConfigFloat FieldCycleDuration;
    static inline RemoteConfigFloat StandardTruckArrivalTime;
    static inline RemoteConfigFloat CartonLoadingTime;
    static inline RemoteConfigInt FrequencyOfTractorParamsChange;
    static inline RemoteConfigFloat TractorDrivingSpeedStep;
    static inline RemoteConfigFloat TractorBaseSpeed;
    static inline RemoteConfigFloat TractorSpeedRate;
    static inline RemoteConfigFloat TractorBaseSpeedPerUnit;
    static inline RemoteConfigFloat TractorLoadingTime;
    static inline RemoteConfigFloat PassiveIncomeDivider;
    static inline RemoteConfigFloat CityPassiveIncomeDivider;
    static inline RemoteConfigString FarmParams;
    static inline RemoteConfigString CartonsParams;
    static inline RemoteConfigString FieldsPurchasePrices;
    static inline RemoteConfigString ManagersPrices;
    static inline RemoteConfigString SeedsLevels;
    static inline RemoteConfigString WorkersLevels;
    static inline RemoteConfigString ShelvesLevels;
    static inline RemoteConfigString LocationsParams;
    static inline RemoteConfigString ManagersQuality;
    static inline RemoteConfigString ManagersBoosters;
    static inline RemoteConfigFloat TractorSpeedBoosterMultiplier;
    static inline RemoteConfigString GlobalBoosters;
    static inline RemoteConfigString GlobalBoostersColors;
    static inline RemoteConfigFloat AdBoostMultiplier;
    static inline RemoteConfigInt AdBoostMinutes;
    static inline RemoteConfigInt AdBoostMaxAmount;
    static inline RemoteConfigString BaseGatingParams;
    static inline RemoteConfigString PrestigeGatingParams;
    static inline RemoteConfigString CityGatingParams;
    static inline RemoteConfigInt MinDiamondsGatePrice;
    static inline RemoteConfigString ShopBundles;
    static inline RemoteConfigString ShopReviewBundles;
    static inline RemoteConfigBool EnableBundlesReview;
    static inline RemoteConfigString ShopDiamondsPacks;
    static inline RemoteConfigString ShopBoosters;
    static inline RemoteConfigString ShopInstantCoins;
    static inline RemoteConfigString ShopInstantDollars;
    static inline RemoteConfigString GiftRewards;
    static inline RemoteConfigInt GiftHoursToRefresh;
    static inline RemoteConfigInt PrestigeDiamondsReward;
    static inline RemoteConfigInt MissionsMinAutoVegetables;
    static inline RemoteConfigInt MissionsMaxAutoVegetables;
    static inline RemoteConfigString RateUsThresholds;
    static inline RemoteConfigInt MaxPlaneAttempts;
    static inline RemoteConfigFloat PlaneRetrySeconds;
    static inline RemoteConfigInt MaxPassiveDays;
    static inline RemoteConfigInt MinPassiveSeconds;
    static inline RemoteConfigInt LegacyRewardDiamonds;
    static inline RemoteConfigInt LegacyRewardCashHours;
    static inline RemoteConfigInt UpgradesDiamondReward;
    static inline RemoteConfigInt MaxShopLevel;
    static inline RemoteConfigFloat RawMaterialsBaseValue;
    static inline RemoteConfigFloat RawMaterialsChangeValue;
    static inline RemoteConfigInt FrequencyOfRawMaterialsChange;
    static inline RemoteConfigString BulldozerPrices;
    static inline RemoteConfigString ShopsBuildPrices;
    static inline RemoteConfigInt SecondsToTriggerPassiveWindow;
    static inline RemoteConfigInt UnlockMapIndex;
    static inline RemoteConfigInt UnlockCityIndex;
    static inline RemoteConfigInt UnlockManagersLevel;
    static inline RemoteConfigInt UnlockManagersLevelFtux;
    static inline RemoteConfigBool TutorialOnlyOnce;
    static inline RemoteConfigFloat PlaneFlightDuration;
    static inline RemoteConfigBool GlobalPassiveOffers;
    static inline RemoteConfigBool RemoveGatingAd;
    static inline RemoteConfigBool AutoHarvesting;
    static inline RemoteConfigBool AnimateCartons;
    static inline RemoteConfigString Notifications;
    static inline RemoteConfigBool ManagersBoostersForAds;
    static inline RemoteConfigBool ManagersBoostersFtuxTap;
    static inline RemoteConfigString ExperienceParams;
    static inline RemoteConfigString RankUpPresets;
    static inline RemoteConfigString RankUpVariants;
    static inline RemoteConfigString RankUpCycle;
    static inline RemoteConfigString FirstRankUps;
    static inline RemoteConfigFloat MaxPortersSpeed;
    static inline RemoteConfigInt PortersUpgrades;
    static inline RemoteConfigInt SecondPorterPrice;
    static inline RemoteConfigInt ThirdPorterPrice;
    static inline RemoteConfigString CoinsPortersPrices;
    static inline RemoteConfigInt PortersUpgradePrice;
    static inline RemoteConfigInt PortersUnlockLevel;
    static inline RemoteConfigInt EnablePassiveIncomeRank;
    static inline RemoteConfigInt PortersBoosterPrice;
    static inline RemoteConfigFloat PortersBoosterDuration;
    static inline RemoteConfigInt PortersBoosterAwaitingTime;
    static inline RemoteConfigInt PortersBoosterInterval;
    static inline RemoteConfigInt CityUnlockRank;
    static inline RemoteConfigInt FtuxRequiredVegetables;
    static inline RemoteConfigInt UpgradeSwitchUnlockIndex;
    static inline RemoteConfigString BundlePopupRanks;
    static inline RemoteConfigInt MapUnlockRank;
    static inline RemoteConfigBool DisableTractorCapacity;
    static inline RemoteConfigInt ManagerSelectDiamondsCost;
    static inline RemoteConfigBool ResetManagersCardsOnRetry;
    static inline RemoteConfigFloat TractorBaseUnloadTime;
    static inline RemoteConfigFloat TractorUnloadTimeMultiplier;
    static inline RemoteConfigBool EnableFarmersEmoji;
    static inline RemoteConfigInt SecondsToShowTips;
    static inline RemoteConfigString FieldsAdCounters;
    static inline RemoteConfigString WelcomeBundleDetails;
    static inline RemoteConfigFloat PremiumTractorDrivingMultiplier;
    static inline RemoteConfigFloat PremiumTractorLoadingMultiplier;
    static inline RemoteConfigInt InitialDiamonds;
    static inline RemoteConfigBool NotificationsDebugTime;

    // Makes every wrapper of the key table, in table order (again from scratch when called twice).
    static void InitializeRemoteParams();
    // The cross-promotion configuration is the one key readable by name, and only by its exact name.
    static std::string GetRemoteValueForKey(std::string_view key);

    // Where the JSON defaults are read from (content/remote/<key>.json); the project's content folder
    // unless set.
    static void SetContentFolder(std::filesystem::path folder);
    static const std::filesystem::path& ContentFolder();

    static void Reset();

    // Without a service every fetch attempt fails at once. devMode reads "dev_" + name where the
    // configuration holds it (the value is still saved under the plain name).
    explicit RemoteConfig(Platform::IRemoteConfigService* service = nullptr, bool devMode = false)
        : _service(service), _devMode(devMode) {}

    bool DevMode() const { return _devMode; }

    // A later fetch: only after a first apply in this run and while online; there is no retry.
    void Refresh();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    static inline bool _isLoaded = false;
    static inline int _loadsCount = 0;
    static inline bool _isChecked = false;
    static inline bool _isGameReady = false;

    Engine::Routine FetchRoutine();
    Engine::Routine LoadingGate();
    void StartFetch();
    void OnFetchComplete();
    void Apply();
    void EndGate();

    static void ClearWrappers();
    static void Make(RemoteConfigInt& wrapper, const char* name, int defaultValue,
                     RemoteRange range = RemoteRange::Any(), bool savePersistent = false);
    static void Make(RemoteConfigFloat& wrapper, const char* name, float defaultValue,
                     RemoteRange range = RemoteRange::Any());
    static void Make(RemoteConfigBool& wrapper, const char* name, bool defaultValue);
    static void MakeText(RemoteConfigString& wrapper, const char* name, std::string defaultValue);
    static void MakeList(RemoteConfigString& wrapper, const char* name, RemoteTextKind kind,
                         std::string defaultValue);
    // fallback is the text used when the content folder has no file for the key.
    static void MakeJson(RemoteConfigString& wrapper, const char* name, std::string_view fallback);

    Platform::IRemoteConfigService* _service;
    bool _devMode;
    bool _fetchComplete = false;
    Engine::Subscription _analyticsReady;
};

}  // namespace SDK
