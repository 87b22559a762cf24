/*
 * Turns moments of play into named events and routes each to the back end, the attribution
 * service, the social service or several of them. The reporting methods build parameters and pass
 * them on through small helpers. Back-end and attribution events end in AnalyticsManager, which
 * drops them before the back end is ready or without consent; social events go to
 * SocialEventsManager and do not pass those checks. Once-only events keep a saved flag under the
 * event's own name. Where location, prestige or rank is not passed in, it is read at the moment of
 * the call, so report before that state changes.
 */
#include "game/services/analytics/EventsManager.h"

#include <algorithm>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/offers/events/AdOfferDetails.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventParam.h"
#include "game/services/analytics/SocialEventsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;
using Params = std::vector<EventParam>;
using Platform::AnalyticsTextMap;

// The back end with the stamps, unless said otherwise.
void BackEnd(std::string_view name, const Params& params = {}, bool stamps = true) {
    AnalyticsManager::SendBackEndEventParamsList(name, stamps, params);
}

void Attribution(std::string_view name, const AnalyticsTextMap& values = {}) {
    AnalyticsManager::SendAttributionEvent(name, values);
}

void Social(std::string_view name, const std::optional<AnalyticsTextMap>& values = std::nullopt) {
    SocialEventsManager::SendCustomEvent(name, values);
}

// Tells only that a manager exists. Readiness and consent are tested later, when the event is
// sent, so a true here does not mean that the event goes out.
bool HasSender() {
    return AnalyticsManager::Instance() != nullptr;
}

// A flag that was never saved reads as false, so an event counts as not yet sent.
bool Flag(const char* name) {
    return SaveModule::LoadGlobalValue<bool>(name, false);
}

void SetFlag(const char* name) {
    SaveModule::SaveGlobalValue<bool>(name, true);
}

const char* TrueFalse(bool value) {
    return value ? "true" : "false";
}

// Selects the integer constructor of EventParam: a plain int would fit the integer and the double
// one equally well and would not compile.
std::int64_t Int(int value) {
    return std::int64_t{value};
}

std::string CurrentLocationText() {
    return std::to_string(SaveModule::CurrentLocationId());
}

std::string CurrentPrestigeText() {
    return std::to_string(SaveModule::CurrentLocationPrestige());
}

// Without an experience module the rank is reported as 1.
int CurrentRank() {
    auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    return experience != nullptr ? experience->Rank() : 1;
}

// Without an app the build counts as a release build, so the social purchase events below are not
// held back.
bool IsDevelopmentBuild() {
    const Engine::App* app = Core::Game::App();
    return app != nullptr && app->Device().developmentBuild;
}

// Gives the names the reports use, and two differ from the enumerators: IncreaseWorkSpeed is sent
// as "GrowingSpeed" and MoreCrops as "HarvestingSpeed". Changing a text here would split the
// reported figures between an old and a new name.
std::string ConvertBoosterType(Gameplay::Managers::ManagerBoosterType type) {
    using Gameplay::Managers::ManagerBoosterType;
    switch (type) {
        case ManagerBoosterType::UpgradesDiscount:
            return "UpgradesDiscount";
        case ManagerBoosterType::IncreaseWorkSpeed:
            return "GrowingSpeed";
        case ManagerBoosterType::MoreCrops:
            return "HarvestingSpeed";
        case ManagerBoosterType::FasterLoading:
            return "FasterLoading";
        case ManagerBoosterType::IncreaseCartonCapacity:
            return "IncreaseCartonCapacity";
        case ManagerBoosterType::IncreaseDrivingSpeed:
            return "IncreaseDrivingSpeed";
    }
    // Reached only by a value outside the cases above, which is then sent as its number. With no
    // default label, compilers can warn when an enumerator is added without a case.
    return std::to_string(static_cast<int>(type));
}

std::string QualityName(Gameplay::Managers::ManagerQuality quality) {
    using Gameplay::Managers::ManagerQuality;
    switch (quality) {
        case ManagerQuality::Common:
            return "Common";
        case ManagerQuality::Rare:
            return "Rare";
        case ManagerQuality::Legendary:
            return "Legendary";
    }
    // As with the booster types, a value without a case goes out as its number.
    return std::to_string(static_cast<int>(quality));
}

// The caller names the booster's key because the events differ in it: hiring, assigning and
// unassigning use "booster", enabling uses "type". The location is the current one at the time of
// the call, not one taken from the manager.
void SendManagerEvent(std::string_view name, const char* typeParameter,
                      const Gameplay::Managers::FarmManager& manager, const std::string& placement) {
    BackEnd(name, {{typeParameter, ConvertBoosterType(manager.BoosterType)},
                   {"quality", QualityName(manager.Quality)},
                   {"place", placement},
                   {"location", CurrentLocationText()}});
}

const char* ReachabilityName() {
    const InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
    // A missing checker is treated as an unknown status, so the start-up event can be sent before
    // the checker exists.
    switch (checker != nullptr ? checker->Status() : Platform::ReachabilityStatus::Unknown) {
        case Platform::ReachabilityStatus::Reachable:
            return "Reachable";
        case Platform::ReachabilityStatus::NotReachable:
            return "NotReachable";
        case Platform::ReachabilityStatus::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace

void EventsManager::OnCreate() {
    auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>();
    if (experience == nullptr) {
        Engine::Log::Warning("[Analytics] No experience module: rank changes are not reported");
        return;
    }
    // The handler reads the rank from the module when the change is announced. It captures the
    // module and not this component, and OnRemove ends the subscription.
    _rankChange = experience->OnRankChange.Subscribe([experience] { PlayerLevelUp(experience->Rank()); });
}

void EventsManager::OnRemove() {
    _rankChange.Reset();
}

// Start-up.

void EventsManager::CallInitialEvents() {
    CallInitEvent();
    SendUniqueUser();
}

// Reports the hardware and screen once per call. Without an app, default device and screen values
// are sent, so the event keeps the same set of parameters.
void EventsManager::CallInitEvent() {
    const Engine::App* app = Core::Game::App();
    const Engine::DeviceInfo device = app != nullptr ? app->Device() : Engine::DeviceInfo{};
    const Engine::ScreenInfo screen = app != nullptr ? app->Screen() : Engine::ScreenInfo{};
    Engine::Log::Info("Odpalam event config_init");
    // The last argument turns the stamps off, so time_elapsed and session are missing from this
    // event.
    BackEnd("config_init",
            {{"battery_level", static_cast<double>(device.batteryLevel)},
             {"battery_status", device.batteryStatus},
             {"device_name", device.deviceName},
             {"device_type", device.deviceType},
             {"device_model", device.model},
             {"device_uniqueIdentifier", device.uniqueIdentifier},
             {"graphics_device_ID", Int(device.graphicsDeviceId)},
             {"graphics_device_name", device.graphicsDeviceName},
             {"graphics_device_type", device.graphicsDeviceType},
             {"graphics_memory_size", Int(device.graphicsMemoryMb)},
             {"processor_count", Int(device.processorCount)},
             {"processor_frequency", Int(device.processorFrequencyMhz)},
             {"processor_type", device.processorType},
             {"system_memory_size", Int(device.systemMemoryMb)},
             {"screen_dpi", static_cast<double>(screen.dpi)},
             {"screen_width", Int(screen.width)},
             {"screen_height", Int(screen.height)},
             {"system_width", Int(screen.nativeWidth)},
             {"system_height", Int(screen.nativeHeight)},
             {"internet_reachability", std::string(ReachabilityName())}},
            false);
}

void EventsManager::SendUniqueUser() {
    // The flag is set by the sender only when the back end took the event, so a refused one is tried
    // again at the next launch.
    if (!Flag("unique_user")) {
        AnalyticsManager::SendBackEndEventNoParam("unique_user", true);
    }
    // Scheduled on each call, whether or not the event above was sent. The callback captures
    // nothing, so it does not depend on this component still being there when the delay is over.
    if (Engine::App* app = Core::Game::App()) {
        app->GetScheduler().After(kRemoteRefreshAfterUniqueUser, [] { Core::Game::RefreshRemoteConfig(); });
    }
}

// Progress and economy.

void EventsManager::PlayerLevelUp(std::int64_t newLevel) {
    // Leaves before the once-only flag is touched, so without a manager first_level_completed is
    // not marked as sent.
    if (!HasSender()) {
        return;
    }
    const std::string level = std::to_string(newLevel);
    if (newLevel % 5 == 0) {
        BackEnd("completed_" + level);
        // Attribution gets the milestones 5, 10, 15, 20 and 25 only; the back end gets each
        // multiple of five.
        if (newLevel <= 25) {
            Attribution("af_level_" + level);
        }
    }
    // Reaching level 2 is what completes level 1. The saved flag keeps the event from being
    // repeated if the player comes to level 2 again.
    if (newLevel == 2 && !Flag("first_level_completed")) {
        BackEnd("first_level_completed");
        Social("first_level_completed");
        SetFlag("first_level_completed");
    }
    SendSocialAchievedLevel(newLevel);
    BackEnd("level_up", {{"level", newLevel}});
    BackEnd("rank_up", {{"rank", newLevel}});
}

// Two parameters come from the caller's unlock, while prestige, rank and location describe the
// current state. The location is counted from 1 here, so the stored id 0 goes out as "1".
void EventsManager::FieldUnlocked(int fieldNumber, const std::string& vegetable,
                                  const std::string& currency) {
    // Sent for the first unlock of the whole save, whichever field it is; later unlocks skip this
    // block.
    if (!Flag("first_field_unlocked")) {
        BackEnd("first_field_unlocked");
        Social("first_field_unlocked");
        // Set whether or not the services took it.
        SetFlag("first_field_unlocked");
    }
    SendSocialUnlockedAchievement("field", vegetable);
    BackEnd("field_unlocked", {{"field_number", Int(fieldNumber)},
                               {"prestige", Int(SaveModule::CurrentLocationPrestige())},
                               {"rank", Int(CurrentRank())},
                               {"location_id", std::to_string(SaveModule::CurrentLocationId() + 1)},
                               {"virtual_currency_name", currency}});
}

// Uses the number exactly as it is passed, without adding 1. For 3 the back end gets location_id
// "3", and the other two services get 3 as part of the event name.
void EventsManager::LocationUnlocked(int number) {
    const std::string text = std::to_string(number);
    BackEnd("location_unlocked", {{"location_id", text}});
    SendSocialUnlockedAchievement("location", text);
    SendSocialLocationUnlocked(number);
    Attribution("af_location_unlocked_" + text);
}

// The location comes from the caller and goes out as an integer, unlike the location_id text of
// the unlock events. Keep the type when changing this, since the two are distinct kinds of value
// for the back end.
void EventsManager::MissionCompleted(const std::string& missionDescription, const std::string& slotIndex,
                                     int location) {
    SendSocialUnlockedAchievement("mission", missionDescription);
    BackEnd("mission_completed",
            {{"mission_id", missionDescription}, {"set_id", slotIndex}, {"location_id", Int(location)}});
}

void EventsManager::StartedMissionSet(int slotIndex) {
    // The slot is sent as text under set_id, which matches the type MissionCompleted uses for the
    // same key.
    BackEnd("missions_new", {{"set_id", std::to_string(slotIndex)}});
}

void EventsManager::DecorationBought(const std::string& decorationName, const std::string& slotIndex) {
    SendSocialUnlockedAchievement("decoration", decorationName);
    BackEnd("decoration_bought", {{"decoration_id", decorationName}, {"set_id", slotIndex}});
}

void EventsManager::LocationPrestige() {
    // The raw location id here, where the field events count from 1.
    BackEnd("location_prestige", {{"location", Int(SaveModule::CurrentLocationId())},
                                  {"prestige", Int(SaveModule::CurrentLocationPrestige())}});
}

void EventsManager::BoosterActive(float multiplier) {
    // The multiplier goes out as text, not as a floating-point parameter.
    BackEnd("booster_activate", {{"multiplier", Engine::InvariantNumber::ToString(multiplier)}});
}

// Reports the income rate together with how far the player has come. The plane has an event name
// of its own, but both names carry the same parameters.
void EventsManager::IpsHeartbeat(double ips, bool isPlane) {
    // Holds the highest purchased index, counted from 0. With locations 0, 1 and 3 purchased the
    // result is 3; with none it stays -1 and is sent as "-1".
    int lastPurchased = -1;
    const auto& locations = Core::Game::Locations();
    for (std::size_t i = 0; i < locations.size(); ++i) {
        // An empty slot in the list is passed over, and so is a location that is not purchased;
        // neither ends the search.
        if (locations[i] && locations[i]->IsPurchased()) {
            lastPurchased = static_cast<int>(i);
        }
    }
    const auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    // "time_elapsed" goes out twice: as text here and as the integer stamp after it.
    BackEnd(isPlane ? "ips_heartbeat_plane" : "ips_heartbeat",
            {{"ips", Engine::InvariantNumber::ToString(ips)},
             {"location_id", std::to_string(lastPurchased)},
             {"time_elapsed", std::to_string(Core::Game::TimeElapsed())},
             {"boosters", std::to_string(boosters != nullptr ? boosters->BoostersCounter() : 0)}});
}

void EventsManager::NoPlayerActivity(int seconds) {
    BackEnd("no_player_activity", {{"seconds", std::to_string(seconds)}});
}

void EventsManager::GameMinimized() {
    // Still carries the two stamps: "no parameters" means that the caller adds none.
    SendNoParam("game_minimized");
}

void EventsManager::OpenCity() {
    SendNoParam("open_city");
}

void EventsManager::CityShopPurchase(const std::string& shop) {
    BackEnd("city_shop_purchase", {{"name", shop}});
}

void EventsManager::StartedShopGating(int gateIndex) {
    BackEnd("started_shop_gating", {{"index", Int(gateIndex)}});
}

void EventsManager::FinishedShopGating(int gateIndex, const std::string& method) {
    BackEnd("finished_shop_gating", {{"index", Int(gateIndex)}, {"method", method}});
}

void EventsManager::RemovedObstacle(int obstacleIndex) {
    BackEnd("removed_obstacle", {{"index", Int(obstacleIndex)}});
}

// The type names the button that was tapped and goes out under button_type.
void EventsManager::NoMoneyTap(const std::string& type) {
    BackEnd("tap_button_no_money", {{"button_type", type}});
}

void EventsManager::UpgradeReward(const std::string& type) {
    // Location and prestige are both texts in this event, while the field and prestige events send
    // prestige as an integer.
    BackEnd("upgrade_reward",
            {{"type", type}, {"location", CurrentLocationText()}, {"prestige", CurrentPrestigeText()}});
}

// Tells how many upgrades were on offer and whether one was tried. The yes-or-no value goes out as
// the text "true" or "false", since EventParam has no constructor for bool.
void EventsManager::ExitWithoutUpgrade(const std::string& type, int availableUpgrades, bool upgradeAttempt) {
    BackEnd("exit_without_upgrade", {{"type", type},
                                     {"location", CurrentLocationText()},
                                     {"prestige", CurrentPrestigeText()},
                                     {"available_upgrades", Int(availableUpgrades)},
                                     {"upgrade_attempt", TrueFalse(upgradeAttempt)}});
}

void EventsManager::EarnCurrency(const std::string& context, int value, const std::string& currency) {
    if (!HasSender()) {
        return;
    }
    BackEnd("earn_currency",
            {{"context", context}, {"virtual_currency_name", currency}, {"value", Int(value)}});
    // Diamonds are the only currency the standard event reports.
    BackEnd("earn_virtual_currency", {{"virtual_currency_name", "HC"}, {"value", Int(value)}}, false);
}

void EventsManager::SpendVirtualCurrency(const std::string& itemName, int value,
                                         const std::string& currency) {
    if (!HasSender()) {
        return;
    }
    // Sent without the stamps, so it carries just the item, the currency and the amount.
    BackEnd("spend_virtual_currency",
            {{"item_name", itemName}, {"virtual_currency_name", currency}, {"value", Int(value)}}, false);
}

void EventsManager::ClaimFreeReward(const std::string& rewardType, int amount) {
    BackEnd("claim_free_reward", {{"type", rewardType}, {"amount", Int(amount)}});
}

// Takes the same seven values as the longer overload further down, but from one record; a new
// parameter has to be added in both to keep the event uniform.
void EventsManager::AdOffer(const Interface::ConfigurableComponents::Events::AdOfferDetails& details) {
    if (!HasSender()) {
        return;
    }
    BackEnd("ad_offer", {{"timestamp", Int(details.timestamp)},
                         {"offer_name", details.offerName},
                         {"offer_catched", details.catched},
                         {"chosen_variant", details.chosenVariant},
                         {"type", details.type},
                         {"trigger_id", details.triggerId},
                         {"offer_id", details.offerId}});
}

// The false means that the event may be repeated: no flag is saved under its name, unlike
// unique_user.
void EventsManager::SendNoParam(const std::string& eventMessage) {
    AnalyticsManager::SendBackEndEventNoParam(eventMessage, false);
}

// Managers.

void EventsManager::ManagerHire(const Gameplay::Managers::FarmManager& manager,
                                const std::string& placement) {
    // The first three manager events differ in their name alone, so their figures can be compared
    // key by key.
    SendManagerEvent("manager_hire", "booster", manager, placement);
}

void EventsManager::ManagerAssign(const Gameplay::Managers::FarmManager& manager,
                                  const std::string& placement) {
    SendManagerEvent("manager_assign", "booster", manager, placement);
}

void EventsManager::ManagerUnassign(const Gameplay::Managers::FarmManager& manager,
                                    const std::string& placement) {
    SendManagerEvent("manager_unassign", "booster", manager, placement);
}

void EventsManager::EnabledManagerBooster(const Gameplay::Managers::FarmManager& manager,
                                          const std::string& placement) {
    // This event names the booster under "type", where the other three use "booster"; a report
    // that joins them has to map the key.
    SendManagerEvent("enabled_manager_booster", "type", manager, placement);
}

// Tutorials, consent, rate-us, notifications and offers.

void EventsManager::TutorialStepComplete(const std::string& step) {
    // The city has its own back-end event, chosen by what is active at this moment. Report the
    // step before leaving the city, or it is counted with the other tutorials. The social event
    // below is the same in both cases.
    BackEnd(Core::Game::IsCityActive() ? "city_tutorial_step_complete" : "tutorial_step_complete",
            {{"step", step}});
    SendSocialCompletedTutorial(step);
}

void EventsManager::TutorialComplete(const std::string& section) {
    // The section becomes part of the name, so each section is an event of its own: "intro" gives
    // intro_tutorial_complete.
    const std::string name = section + "_tutorial_complete";
    Engine::Log::Info(name);
    SendNoParam(name);
}

// Both answers are read from the save, not passed in, so store the player's choices before calling
// this. An ads choice that was never stored is reported as "false".
void EventsManager::GDPRConsentChoice() {
    BackEnd("gdpr_consent_choice",
            {{"ads_consent", TrueFalse(SaveModule::LoadGlobalValue<bool>("ads_consent", false))},
             {"analytics_consent", TrueFalse(AnalyticsManager::AnalyticsConsent())}});
}

void EventsManager::RateUsShown() {
    SendNoParam("rate_us_shown");
}

void EventsManager::LaunchedFromNotification(int days, double multiplier, double duration) {
    // The day count is an integer, while the multiplier and the duration go out as floating-point
    // values.
    BackEnd("launch_from_notif", {{"days", Int(days)}, {"multiplier", multiplier}, {"duration", duration}});
}

void EventsManager::AdOffer(std::int64_t timestamp, const std::string& offerName, const std::string& catched,
                            const std::string& chosenVariant, const std::string& type,
                            const std::string& triggerId, const std::string& offerId) {
    if (!HasSender()) {
        return;
    }
    BackEnd("ad_offer", {{"timestamp", timestamp},
                         {"offer_name", offerName},
                         {"offer_catched", catched},
                         {"chosen_variant", chosenVariant},
                         {"type", type},
                         {"trigger_id", triggerId},
                         {"offer_id", offerId}});
}

// The short form for offers without a trigger or an offer id: both keys are left out instead of
// being sent empty.
void EventsManager::AdOffer(std::int64_t timestamp, const std::string& offerName, const std::string& catched,
                            const std::string& chosenVariant, const std::string& type) {
    if (!HasSender()) {
        return;
    }
    BackEnd("ad_offer", {{"timestamp", timestamp},
                         {"offer_name", offerName},
                         {"offer_catched", catched},
                         {"chosen_variant", chosenVariant},
                         {"type", type}});
}

void EventsManager::MoreGamesClickedVideo(const std::string& videoConfigName) {
    if (!HasSender()) {
        return;
    }
    // The same name and parameter go to two services. Attribution has further conditions of its
    // own, so the back end may take the event while attribution drops it.
    BackEnd("smallAdClicked", {{"config", videoConfigName}});
    Attribution("smallAdClicked", {{"config", videoConfigName}});
}

// Rewarded ads.

void EventsManager::WatchRewarded(const std::string& context, bool success) {
    // Stands before the sender check, so the social event does not depend on an analytics manager
    // being there.
    if (success && SocialEventsManager::Instance() != nullptr) {
        Social("ad_reward_" + context);
    }
    if (!HasSender()) {
        return;
    }
    if (success) {
        Attribution("ad_reward");
        Attribution("ad_show");
        BackEnd("ad_reward_" + context);
        BackEnd("ad_reward_shown");
    }
    BackEnd("ad_watch", {{"placement", "reward"}, {"success", TrueFalse(success)}, {"type", context}});
}

void EventsManager::AdWatched(int amount) {
    // The amount is part of the name, so each milestone is counted as a separate event: 50 gives
    // ad_watched_50 here and in the social event.
    Attribution("ad_watched_" + std::to_string(amount));
    SendSocialAdWatched(amount);
}

void EventsManager::NoAdsToShow() {
    SendNoParam("no_ads_to_show");
}

// Purchases.

void EventsManager::PurchaseIap(const std::string& type) {
    if (!HasSender()) {
        return;
    }
    BackEnd("iap_purchase", {{"type", type}});
}

void EventsManager::SendAttributionRevenue(const std::string& currency, float revenue,
                                           const std::string& packageName) {
    // The remote switch is read on each call, so turning it off takes effect without a restart
    // once the new value has arrived.
    if (!RemoteConfig::AFIapRevenueEnabled.Value()) {
        return;
    }
    std::string text = Engine::InvariantNumber::ToString(revenue);
    // The revenue travels as text, and a decimal comma becomes a point: "4,99" is sent as "4.99".
    std::replace(text.begin(), text.end(), ',', '.');
    Attribution("iap_revenue", {{"af_currency", currency}, {"af_revenue", text}, {"iap_name", packageName}});
}

void EventsManager::NotAllowedIAP(const std::string& iapId, const std::string& reason) {
    if (!HasSender()) {
        return;
    }
    // An empty id is replaced by a visible word, so these cases can be found and grouped in the
    // reports.
    const std::string id = iapId.empty() ? "empty" : iapId;
    if (DebugEvents) {
        Engine::Log::Info("IAP not allowed: " + id + " " + reason);
    }
    BackEnd("iap_not_allowed", {{"iap_id", id}, {"reason", reason}});
}

void EventsManager::SendSocialInitiatedCheckout(const std::string& contentType, const std::string& contentId,
                                                const std::string& currency, double price) {
    // The three purchase events share this order: a development build stops first, so test
    // purchases do not reach the reports, and then each asks its own remote switch.
    if (IsDevelopmentBuild()) {
        Engine::Log::Info("[Social] Initiated checkout skipped in sandbox mode");
        return;
    }
    if (!RemoteConfig::FBLogPurchaseInitEnabled.Value()) {
        return;
    }
    // The price is the value of the event itself, while the currency travels in the map. The price
    // is narrowed to float, so it keeps about seven significant digits.
    SocialEventsManager::SendCustomEventWithPrice(
        "fb_mobile_initiated_checkout", static_cast<float>(price),
        {{"fb_content_type", contentType}, {"fb_content_id", contentId}, {"fb_currency", currency}});
}

void EventsManager::SendSocialPurchased(const std::string& contentType, const std::string& contentId,
                                        const std::string& currency, double price) {
    if (IsDevelopmentBuild()) {
        Engine::Log::Info("[Social] Purchase skipped in sandbox mode");
        return;
    }
    if (!RemoteConfig::FBLogPurchaseEnabled.Value()) {
        return;
    }
    // Unlike the checkout event, a purchase has its own call, which takes the currency as an
    // argument; the map therefore holds only the content.
    SocialEventsManager::SendPurchaseEvent(currency, static_cast<float>(price),
                                           {{"fb_content_type", contentType}, {"fb_content_id", contentId}});
}

void EventsManager::SendSocialPurchaseCancelled(const std::string& contentType, const std::string& contentId,
                                                const std::string& currency, double price) {
    (void)currency;
    if (IsDevelopmentBuild()) {
        Engine::Log::Info("[Social] Purchase cancel skipped in sandbox mode");
        return;
    }
    if (!RemoteConfig::FBLogPurchaseCancelEnabled.Value()) {
        Engine::Log::Info("[Social] Purchase cancel event turned off by the remote switch");
        return;
    }
    // Sent as a custom event with a price, like the checkout, but its map holds no currency.
    SocialEventsManager::SendCustomEventWithPrice(
        "purchase_cancelled", static_cast<float>(price),
        {{"fb_content_type", contentType}, {"fb_content_id", contentId}});
}

// Social helpers.

void EventsManager::SendSocialAchievedLevel(std::int64_t rank) {
    Social("fb_mobile_level_achieved", AnalyticsTextMap{{"fb_level", std::to_string(rank)}});
}

// Shared by fields, locations, missions and decorations: the content type tells them apart, and
// the description names the vegetable, number, mission or decoration.
void EventsManager::SendSocialUnlockedAchievement(const std::string& contentType,
                                                  const std::string& description) {
    Social("fb_mobile_achievement_unlocked",
           AnalyticsTextMap{{"fb_content_type", contentType}, {"fb_description", description}});
}

void EventsManager::SendSocialLocationUnlocked(int number) {
    Social("location_unlocked_" + std::to_string(number));
}

void EventsManager::SendSocialCompletedTutorial(const std::string& step) {
    // The event name is the same for each step; the step itself is told only by the content id.
    Social("fb_mobile_tutorial_completion", AnalyticsTextMap{{"fb_content_id", step}});
}

void EventsManager::SendSocialAdWatched(int amount) {
    Social("ad_watched_" + std::to_string(amount));
}

}  // namespace SDK
