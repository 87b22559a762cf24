#pragma once

#include <string>

#include "platform/services/AnalyticsJsonLines.h"
#include "platform/services/ISocialEventsService.h"

namespace Engine {
class App;
}

namespace Platform {

// The desktop stand-in for the social app-events service: initialised at the frame after it is asked,
// every call written to the analytics lines, events dropped before that.
class DesktopSocialEventsService final : public ISocialEventsService {
public:
    DesktopSocialEventsService(Engine::App& app, AnalyticsJsonLines& lines) : _app(app), _lines(lines) {}

    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onComplete) override;
    void ActivateApp() override;
    void SetAutoLogAppEvents(bool enabled) override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const AnalyticsTextMap& values) override;
    void LogPurchase(double amount, const std::string& currency, const AnalyticsTextMap& values) override;

private:
    Engine::App& _app;
    AnalyticsJsonLines& _lines;
    bool _initialized = false;
};

}  // namespace Platform
