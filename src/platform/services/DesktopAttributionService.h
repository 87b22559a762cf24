#pragma once

#include <string>

#include "platform/services/AnalyticsJsonLines.h"
#include "platform/services/IAttributionService.h"

namespace Engine {
class App;
}

namespace Platform {

// The desktop stand-in for the attribution service: every call written to the analytics lines (the
// developer key never), events dropped while it is not started, and an organic install reported at the
// frame after its first start.
class DesktopAttributionService final : public IAttributionService {
public:
    static constexpr const char* kOrganicConversion = R"({"af_status":"Organic","is_first_launch":"true"})";

    DesktopAttributionService(Engine::App& app, AnalyticsJsonLines& lines) : _app(app), _lines(lines) {}

    void Setup(const std::string& developerKey, const std::string& storeId,
               std::weak_ptr<IConversionListener> listener) override;
    void Start() override;
    void Stop() override;
    void SetCustomerUserId(const std::string& userId) override;
    void SetDebugMode(bool enabled) override;
    std::string Version() const override { return "desktop-1.0"; }
    void SendEvent(const std::string& name, const AnalyticsTextMap& values) override;

private:
    Engine::App& _app;
    AnalyticsJsonLines& _lines;
    std::weak_ptr<IConversionListener> _listener;
    bool _started = false;
    bool _conversionSent = false;
};

}  // namespace Platform
