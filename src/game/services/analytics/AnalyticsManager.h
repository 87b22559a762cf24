#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/EventParam.h"
#include "platform/services/AnalyticsTextMap.h"
#include "platform/services/IConversionListener.h"

namespace SDK {

// Starts the analytics back end, the attribution and game-analytics services, holds the player's
// analytics consent, sends every back-end and attribution event, and keeps the user properties current.
// Nothing reaches a service before the back end is ready or without consent: such events are dropped.
// The first instance serves the run; a later one removes its own node.
class AnalyticsManager : public Engine::Component {
public:
    static constexpr double kPropertiesCheckSeconds = 3.0;
    static constexpr const char* kConsentKey = "analytics_consent";
    static constexpr const char* kCampaignKey = "af_campaign_name";
    static constexpr const char* kUnknownCampaign = "__unknown";
    // The trailing space is part of the saved key.
    static constexpr const char* kPurchasesCountKey = "purchases_count ";

    // Raised once, when the back end becomes ready; events are not sticky, so subscribe before that.
    static inline Engine::Event<> OnAnalyticsReady;
    static inline bool backEndInitialized = false;
    static inline bool attributionInitialized = false;
    static inline bool attributionTracking = false;
    // Asks for the user properties to be sent again at the next property check.
    static inline bool forceUpdateProperties = false;

    explicit AnalyticsManager(AnalyticsServices services = {}) : _services(std::move(services)) {}
    ~AnalyticsManager() override;

    static AnalyticsManager* Instance() { return _instance; }
    static bool IsBackEndInitialized() { return backEndInitialized; }
    static void Reset();

    // Persisted; the first read falls back on the older save of returning players.
    static bool AnalyticsConsent();
    // Stores the choice, then switches every service to it.
    static void SetAnalyticsConsent(bool value);
    static std::string CampaignName();
    static void SetCampaignName(const std::string& value);
    static int PurchasesCount();
    static void SetPurchasesCount(int value);

    static void SendBackEndEventParamsList(std::string_view eventName, bool addStamps,
                                           const std::vector<EventParam>& eventParamList);
    static void SendBackEndEventNoParam(std::string_view eventName, bool onlyOnce);
    static void SendBackEndEventIntParam(std::string_view eventName, std::string_view paramName, int value);
    static void SendAttributionEventNoParam(std::string_view eventName);
    static void SendAttributionEvent(std::string_view eventName, const Platform::AnalyticsTextMap& values);

    void UpdateProperties();
    void CalcDeviceRating();
    const std::string& DeviceRating() const { return _deviceRating; }
    // The token stays in memory; only whether there is one is told.
    bool HasMessagingToken() const { return !_messagingToken.empty(); }

    // The attribution service's install data.
    void OnConversionDataSuccess(const std::string& data);
    void OnConversionDataFail(const std::string& error);
    void OnAppOpenAttribution(const std::string& data);
    void OnAppOpenAttributionFailure(const std::string& error);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    void StartAttribution();
    void StartGameAnalytics();
    void InitializeBackEnd();
    void RequestTokenWhenOnline();
    void SwitchServices(bool consent);
    void StartAttributionTracking();
    std::string DeviceId() const;

    static inline AnalyticsManager* _instance = nullptr;

    // Hands the install data to this component while it lives; the service holds it weakly.
    class ConversionListener;

    AnalyticsServices _services;
    std::shared_ptr<Platform::IConversionListener> _conversionListener;
    std::string _deviceRating;
    std::string _messagingToken;
    bool _dependencyAvailable = false;
    bool _started = false;
    Engine::Subscription _configLoaded;
    Engine::RoutineHandle _propertiesCheck;
    Engine::RoutineHandle _tokenCheck;
};

}  // namespace SDK
