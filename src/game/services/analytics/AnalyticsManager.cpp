/*
 * Starts the analytics services and decides for each event whether it may leave the game. OnCreate
 * claims the single instance; OnStart starts attribution and game analytics with the stored
 * consent and asks the back end to check its dependencies. A positive answer leads to
 * InitializeBackEnd, which announces readiness and requests a messaging token once online. The
 * send functions are static and test the readiness flags, the instance and the saved consent
 * before handing an event over. A consent change is saved first and then carried to the running
 * services. The readiness flags are static, so they outlast the component until Reset lowers them.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/InvariantNumber.h"
#include "engine/time/DateTime.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/DeviceScanModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/SocialEventsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "platform/services/IAnalyticsBackEnd.h"
#include "platform/services/IAttributionService.h"
#include "platform/services/IGameAnalyticsService.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;

const char* TrueFalse(bool value) {
    return value ? "true" : "false";
}

// Turns a decimal comma into a point, so "4,99" becomes "4.99". Thousands separators would be
// changed as well, so pass text without them.
std::string WithDots(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace

// Passes the attribution service's answers on to the manager. It keeps a plain reference, so it
// must not outlive its owner; OnRemove gives up the manager's shared pointer for that reason.
class AnalyticsManager::ConversionListener final : public Platform::IConversionListener {
public:
    explicit ConversionListener(AnalyticsManager& owner) : _owner(owner) {}
    void OnConversionDataSuccess(const std::string& data) override { _owner.OnConversionDataSuccess(data); }
    void OnConversionDataFail(const std::string& error) override { _owner.OnConversionDataFail(error); }
    void OnAppOpenAttribution(const std::string& data) override { _owner.OnAppOpenAttribution(data); }
    void OnAppOpenAttributionFailure(const std::string& error) override {
        _owner.OnAppOpenAttributionFailure(error);
    }

private:
    AnalyticsManager& _owner;
};

AnalyticsManager::~AnalyticsManager() {
    // A duplicate that was turned away in OnCreate also ends here, and it must not clear the
    // pointer to the instance that is still serving.
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Lowers the static state that would otherwise carry over to the next manager. Saved values such
// as consent and campaign are untouched, and so is the instance pointer.
void AnalyticsManager::Reset() {
    OnAnalyticsReady.Clear();
    backEndInitialized = false;
    attributionInitialized = false;
    attributionTracking = false;
    forceUpdateProperties = false;
}

// The older save's value is only the default of the lookup: once a choice is stored under the
// current key, that one wins. With neither present the answer is false, so nothing is sent until
// the player agrees.
bool AnalyticsManager::AnalyticsConsent() {
    return SaveModule::LoadGlobalValue<bool>(
        kConsentKey, Core::SaveConverter::GetGlobalValue<bool>("analytics_consent", false));
}

void AnalyticsManager::SetAnalyticsConsent(bool value) {
    // Saved before any service is switched, because the send functions read the consent from the
    // save for each event.
    SaveModule::SaveGlobalValue<bool>(kConsentKey, value);
    // Before the sender has started, the services start with the stored choice instead.
    if (_instance != nullptr && _instance->_started) {
        _instance->SwitchServices(value);
    } else {
        SocialEventsManager::SetAutoLogEventsFlag(value);
    }
}

std::string AnalyticsManager::CampaignName() {
    return SaveModule::LoadGlobalValue<std::string>(kCampaignKey, kUnknownCampaign);
}

void AnalyticsManager::SetCampaignName(const std::string& value) {
    SaveModule::SaveGlobalValue<std::string>(kCampaignKey, value);
}

int AnalyticsManager::PurchasesCount() {
    return SaveModule::LoadGlobalValue<int>(kPurchasesCountKey,
                                            Core::SaveConverter::GetGlobalValue<int>("purchases_count", 0));
}

void AnalyticsManager::SetPurchasesCount(int value) {
    SaveModule::SaveGlobalValue<int>(kPurchasesCountKey, value);
}

void AnalyticsManager::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        // The later instance removes its whole node and leaves the pointer alone, so the first one
        // goes on serving.
        GetScene().Destroy(GetNode());
        return;
    }
    _instance = this;
    GetScene().KeepAcrossLoads(GetNode());
}

void AnalyticsManager::OnStart() {
    // Keeps a duplicate from starting the services a second time, should its start still run after
    // OnCreate rejected it.
    if (_instance != this) {
        return;
    }
    // From here on SetAnalyticsConsent switches the services directly; the start calls below read
    // the stored choice themselves.
    _started = true;
    // The rating is worked out again whenever the remote configuration reports that it has loaded.
    // The subscription is held in a member, so OnRemove can end it.
    _configLoaded = RemoteConfig::OnConfigLoaded.Subscribe([this] { CalcDeviceRating(); });
    StartAttribution();
    StartGameAnalytics();
    if (_services.backEnd == nullptr) {
        Engine::Log::Warning("[Analytics] No analytics back end: analytics stay off for this run");
    } else {
        // The answer may come after this component is gone, so the callback tests the captured
        // life before it touches any member.
        _services.backEnd->CheckDependencies([this, life = Life()](bool available) {
            if (!life.IsAlive()) {
                return;
            }
            _dependencyAvailable = available;
            if (available) {
                InitializeBackEnd();
            } else {
                Engine::Log::Error("[Analytics] Could not resolve the back end's dependencies");
            }
        });
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        _propertiesCheck = app->GetScheduler().Every(
            kPropertiesCheckSeconds,
            [this] {
                // Requests are gathered: however many callers raise the flag between two checks,
                // the properties go out once. A request raised before the back end is ready stays
                // up until a check finds it ready. The flag is lowered before the update, so a
                // request raised during the update is kept for the next check.
                if (backEndInitialized && forceUpdateProperties) {
                    forceUpdateProperties = false;
                    UpdateProperties();
                }
            },
            {}, Life());
    }
}

// Ends what could still call into this component: the listener the attribution service answers to,
// the configuration subscription and the two repeating checks.
void AnalyticsManager::OnRemove() {
    _conversionListener.reset();
    _configLoaded.Reset();
    _propertiesCheck.Stop();
    _tokenCheck.Stop();
}

// Without an app this falls back on the identifier of a default DeviceInfo, so callers get a
// string in either case.
std::string AnalyticsManager::DeviceId() const {
    const Engine::App* app = Engine::App::Of(*this);
    return app != nullptr ? app->Device().uniqueIdentifier : Engine::DeviceInfo{}.uniqueIdentifier;
}

void AnalyticsManager::StartAttribution() {
    Platform::IAttributionService* attribution = _services.attribution;
    if (attribution == nullptr) {
        Engine::Log::Warning("[Attribution] No attribution service: attribution stays off for this run");
        return;
    }
    _conversionListener = std::make_shared<ConversionListener>(*this);
    // Setup runs even without consent, and only the tracking waits for it. A later consent can
    // then start tracking without setting the service up again.
    attribution->Setup(_services.attributionDeveloperKey, _services.storeId, _conversionListener);
    if (AnalyticsConsent()) {
        StartAttributionTracking();
        const Engine::App* app = Engine::App::Of(*this);
        if (app != nullptr && app->Device().developmentBuild) {
            attribution->SetDebugMode(true);
        }
    } else {
        Engine::Log::Info("[Attribution] Tracking is off until analytics consent is given");
    }
    // Set with or without consent: it means that Setup has been done, and SwitchServices requires
    // it before it starts tracking. Whether tracking runs is kept apart in attributionTracking.
    attributionInitialized = true;
    Engine::Log::Info("[Attribution] Service version: " + attribution->Version());
}

// Shared by the start-up and by a consent given later. It uses the attribution service without a
// null test, so both callers test it first.
void AnalyticsManager::StartAttributionTracking() {
    attributionTracking = true;
    _services.attribution->Start();
    _services.attribution->SetCustomerUserId(DeviceId());
    Engine::Log::Info("[Attribution] Tracking started");
}

void AnalyticsManager::StartGameAnalytics() {
    if (_services.gameAnalytics == nullptr) {
        Engine::Log::Warning("[GameAnalytics] No game-analytics service: it stays off for this run");
        return;
    }
    const bool consent = AnalyticsConsent();
    // The service is started whatever the consent is; the consent only decides whether it may
    // submit events, and SwitchServices changes just that setting later.
    _services.gameAnalytics->Start();
    _services.gameAnalytics->SetEventSubmissionEnabled(consent);
    Engine::Log::Info(std::string("[GameAnalytics] Event submission: ") + TrueFalse(consent));
}

// Runs its steps once, even if the dependency check should answer again. It expects a back end to
// be present, which OnStart has tested before asking for the dependencies.
void AnalyticsManager::InitializeBackEnd() {
    if (backEndInitialized) {
        return;
    }
    const bool consent = AnalyticsConsent();
    // The collection setting goes first, so the user id is not handed over while the service still
    // has its own default for collection.
    _services.backEnd->SetCollectionEnabled(consent);
    Engine::Log::Info(std::string("[Analytics] Collection enabled: ") + TrueFalse(consent));
    _services.backEnd->SetUserId(DeviceId());
    // Raised before the event, because the send functions test this flag: a subscriber that sends
    // from its handler would otherwise have its event dropped.
    backEndInitialized = true;
    OnAnalyticsReady.Raise();
    RequestTokenWhenOnline();
}

void AnalyticsManager::RequestTokenWhenOnline() {
    // Asked once, when the internet check first reports a connection; a run that stays offline asks never.
    auto ask = [this] {
        if (!InternetConnectionChecker::CheckInternetConnection(false)) {
            return false;
        }
        // Ends the repeating check on the first success, so later ticks do not request another
        // token.
        _tokenCheck.Stop();
        _services.backEnd->RequestMessagingToken([this,
                                                  life = Life()](Platform::MessagingTokenAnswer answer) {
            if (!life.IsAlive()) {
                return;
            }
            // An answer counts only with the right status and some text in it; an answered request
            // with an empty token goes to the warning below.
            if (answer.status == Platform::MessagingTokenAnswer::Status::Answered && !answer.token.empty()) {
                _messagingToken = std::move(answer.token);
                Engine::Log::Info("[Analytics] Messaging token received");
            } else {
                Engine::Log::Warning("[Analytics] Messaging token request failed or was cancelled");
            }
        });
        return true;
    };
    // Tries at once and sets up the repeating check only if the game is offline, at the same
    // interval at which the connection checker works.
    if (ask()) {
        return;
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        _tokenCheck = app->GetScheduler().Every(InternetConnectionChecker::kCheckInterval, ask, {}, Life());
    }
}

void AnalyticsManager::SwitchServices(bool consent) {
    // Before the back end is ready there is nothing to switch here: InitializeBackEnd reads the
    // saved consent when its turn comes.
    if (backEndInitialized && _services.backEnd != nullptr) {
        _services.backEnd->SetCollectionEnabled(consent);
        Engine::Log::Info(std::string("[Analytics] Collection enabled: ") + TrueFalse(consent));
    }
    if (_services.attribution != nullptr) {
        // Acts only on a real change. Giving consent twice starts tracking once, since the second
        // call finds attributionTracking already set; withdrawing it while tracking is off calls
        // nothing.
        if (consent && attributionInitialized && !attributionTracking) {
            StartAttributionTracking();
        } else if (!consent && attributionTracking) {
            _services.attribution->Stop();
            attributionTracking = false;
            Engine::Log::Info("[Attribution] Tracking stopped");
        }
    }
    SocialEventsManager::SetAutoLogEventsFlag(consent);
    if (_services.gameAnalytics != nullptr) {
        _services.gameAnalytics->SetEventSubmissionEnabled(consent);
        Engine::Log::Info(std::string("[GameAnalytics] Event submission: ") + TrueFalse(consent));
    }
}

// The gate for back-end events: without an instance, a back end, readiness or consent the event is
// dropped, not queued. The parameters keep the caller's order and the stamps follow them.
void AnalyticsManager::SendBackEndEventParamsList(std::string_view eventName, bool addStamps,
                                                  const std::vector<EventParam>& eventParamList) {
    AnalyticsManager* instance = _instance;
    if (instance == nullptr || instance->_services.backEnd == nullptr || !backEndInitialized ||
        !AnalyticsConsent()) {
        return;
    }
    std::vector<Platform::AnalyticsParameter> params;
    // Leaves room for the two stamps: an event with three parameters and stamps sends five.
    params.reserve(eventParamList.size() + 2);
    std::string log = "[Analytics] " + std::string(eventName);
    for (const EventParam& param : eventParamList) {
        params.push_back(param.GetEventParameter());
        log += "\n" + param.GetParameterLog();
    }
    if (addStamps) {
        const std::int64_t timeElapsed = Core::Game::TimeElapsed();
        const std::int64_t session = Core::Game::Session();
        params.push_back({"time_elapsed", timeElapsed});
        params.push_back({"session", session});
        log += "\ntime_elapsed: " + std::to_string(timeElapsed);
        log += "\nsession: " + std::to_string(session);
    }
    instance->_services.backEnd->LogEvent(std::string(eventName), params);
    if (instance->_services.devMode) {
        Engine::Log::Info(log);
    }
}

void AnalyticsManager::SendBackEndEventNoParam(std::string_view eventName, bool onlyOnce) {
    if (!backEndInitialized || !AnalyticsConsent()) {
        return;
    }
    // The flag is saved under the event's own name, and only after the checks above, so an event
    // dropped for lack of readiness or consent can be tried again. This function does not read the
    // flag; the caller must test it before calling.
    if (onlyOnce) {
        SaveModule::SaveGlobalValue<bool>(eventName, true);
    }
    SendBackEndEventParamsList(eventName, true, {});
}

void AnalyticsManager::SendBackEndEventIntParam(std::string_view eventName, std::string_view paramName,
                                                int value) {
    if (!backEndInitialized || !AnalyticsConsent()) {
        return;
    }
    // The value is widened explicitly because a plain int converts equally well to the integer and
    // the double constructor of EventParam, which the compiler rejects as ambiguous.
    SendBackEndEventParamsList(eventName, true, {EventParam(std::string(paramName), std::int64_t{value})});
}

void AnalyticsManager::SendAttributionEventNoParam(std::string_view eventName) {
    SendAttributionEvent(eventName, {});
}

// Needs more than the back-end events do: the service must be set up and tracking must be running.
// After consent is withdrawn, tracking is off and events stop here.
void AnalyticsManager::SendAttributionEvent(std::string_view eventName,
                                            const Platform::AnalyticsTextMap& values) {
    AnalyticsManager* instance = _instance;
    // The back end's readiness gates attribution too, as it gates every event of the catalogue.
    if (instance == nullptr || instance->_services.attribution == nullptr || !backEndInitialized ||
        !attributionInitialized || !AnalyticsConsent() || !attributionTracking) {
        return;
    }
    instance->_services.attribution->SendEvent(std::string(eventName), values);
}

// Sends the whole set each time instead of only what changed. It is called by the periodic check
// and when a campaign has been found, and returns without effect before readiness or without
// consent.
void AnalyticsManager::UpdateProperties() {
    if (_services.backEnd == nullptr || !backEndInitialized || !AnalyticsConsent()) {
        return;
    }
    Platform::IAnalyticsBackEnd& backEnd = *_services.backEnd;
    const int purchases = PurchasesCount();
    backEnd.SetUserProperty("play_count", std::to_string(Core::Game::Session()));
    backEnd.SetUserProperty("purchases_count", std::to_string(purchases));
    // The purchase details are read only when a purchase was counted. Otherwise both go out as
    // "-1", which sets a player without purchases apart from one whose last purchase was today.
    if (purchases > 0) {
        const auto last =
            SaveModule::LoadGlobalValue<Engine::DateTime>("last_transaction_date", Engine::DateTime{});
        backEnd.SetUserProperty("last_transaction", std::to_string((Engine::DateTime::Now() - last).Days()));
        backEnd.SetUserProperty("last_transaction_value",
                                WithDots(Engine::InvariantNumber::ToString(
                                    SaveModule::LoadGlobalValue<double>("last_transaction_price", 0.0))));
    } else {
        backEnd.SetUserProperty("last_transaction", "-1");
        backEnd.SetUserProperty("last_transaction_value", "-1");
    }
    const Engine::App* app = Engine::App::Of(*this);
    backEnd.SetUserProperty("game_version",
                            app != nullptr ? app->Device().appVersion : Engine::DeviceInfo{}.appVersion);
    // Empty until CalcDeviceRating has run with an app present; until then the property is left
    // out instead of being sent blank.
    if (!_deviceRating.empty()) {
        backEnd.SetUserProperty("device_rating", _deviceRating);
    }
    if (auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        backEnd.SetUserProperty("hc_current", Engine::InvariantNumber::ToString(currency->CurrentDiamonds()));
    }
    const std::string campaign = CampaignName();
    // The placeholder stands for "no install data yet" and is kept out of the reports.
    if (campaign != kUnknownCampaign) {
        backEnd.SetUserProperty("campaign_id", campaign);
    }
    if (const AdManager* ads = AdManager::Instance()) {
        backEnd.SetUserProperty("ads_watched", std::to_string(ads->RewardedWatched()));
    }
}

// Without an app the earlier rating stays as it is.
void AnalyticsManager::CalcDeviceRating() {
    if (const Engine::App* app = Engine::App::Of(*this)) {
        _deviceRating = Engine::InvariantNumber::ToString(
            Core::Modules::DeviceScanModule::GetDeviceRating(app->Screen(), app->Device()));
    }
}

void AnalyticsManager::OnConversionDataSuccess(const std::string& data) {
    Engine::Log::Info("[Attribution] Conversion data: " + data);
    // The first stored campaign wins: install data that arrives again, for instance at a later
    // launch, does not replace it.
    if (CampaignName() != kUnknownCampaign) {
        return;
    }
    std::string lower = data;
    // Only the copy used for the search is lowered. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values, which bytes of non-English text can have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The longer word is searched for because "organic" is also part of "non-organic". Data
    // holding "Non-organic" gives false here; data without that word counts as organic.
    const bool organic = lower.find("non-organic") == std::string::npos;
    Engine::Log::Info(std::string("[CONVERSION PARSER] Is organic: ") + (organic ? "True" : "False"));
    std::string campaign = "organic";
    if (!organic) {
        // The lazy group stops at the first closing quote, so "campaign": "Spring", "x": "y" gives
        // Spring and not the rest of the line. It runs on the original text, which keeps the
        // capitals of the name. Being static, the expression is compiled once.
        static const std::regex kCampaign(R"re("campaign":\s?"(.*?)")re");
        std::smatch match;
        campaign = std::regex_search(data, match, kCampaign) ? match[1].str() : std::string();
    }
    SetCampaignName(campaign);
    // Comes after the name is stored, since UpdateProperties reads it back from the save.
    UpdateProperties();
}

void AnalyticsManager::OnConversionDataFail(const std::string& error) {
    Engine::Log::Warning("[Attribution] Conversion data failed: " + error);
}

void AnalyticsManager::OnAppOpenAttribution(const std::string& data) {
    Engine::Log::Info("[Attribution] App-open attribution: " + data);
}

void AnalyticsManager::OnAppOpenAttributionFailure(const std::string& error) {
    Engine::Log::Warning("[Attribution] App-open attribution failed: " + error);
}

}  // namespace SDK
