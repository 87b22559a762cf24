#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/AnalyticsTextMap.h"

namespace Platform {

// The social network's app-events service.
class ISocialEventsService {
public:
    virtual ~ISocialEventsService() = default;

    virtual bool IsInitialized() const = 0;
    // onComplete runs on the main thread once the service has tried to start.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAutoLogAppEvents(bool enabled) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const AnalyticsTextMap& values) = 0;
    virtual void LogPurchase(double amount, const std::string& currency, const AnalyticsTextMap& values) = 0;
};

}  // namespace Platform
