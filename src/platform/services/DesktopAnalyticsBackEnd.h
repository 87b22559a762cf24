#pragma once

#include <string>
#include <vector>

#include "platform/services/AnalyticsJsonLines.h"
#include "platform/services/IAnalyticsBackEnd.h"

namespace Engine {
class App;
}

namespace Platform {

// The desktop stand-in for the analytics back end: available at the next frame, and every call written to
// the analytics lines. Like the real one it drops events and properties while collection is off. The
// messaging token is made up locally and never written.
class DesktopAnalyticsBackEnd final : public IAnalyticsBackEnd {
public:
    DesktopAnalyticsBackEnd(Engine::App& app, AnalyticsJsonLines& lines) : _app(app), _lines(lines) {}

    void CheckDependencies(std::function<void(bool available)> onAnswer) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void RequestMessagingToken(std::function<void(MessagingTokenAnswer)> onAnswer) override;

private:
    Engine::App& _app;
    AnalyticsJsonLines& _lines;
    bool _collection = true;
};

}  // namespace Platform
