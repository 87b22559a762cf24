#pragma once

#include <string>

namespace Platform {
class IAnalyticsBackEnd;
class IAttributionService;
class IGameAnalyticsService;
}  // namespace Platform

namespace SDK {

// The outside analytics services and the build's settings for them; the services must outlive the scene.
// A missing service is logged once and stays silent.
struct AnalyticsServices {
    Platform::IAnalyticsBackEnd* backEnd = nullptr;
    Platform::IAttributionService* attribution = nullptr;
    Platform::IGameAnalyticsService* gameAnalytics = nullptr;
    // Settings of the build, never logged.
    std::string attributionDeveloperKey;
    std::string storeId;
    // Every sent back-end event is written to the log.
    bool devMode = false;
};

}  // namespace SDK
