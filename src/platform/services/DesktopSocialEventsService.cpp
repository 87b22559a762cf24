/*
 * Writes social calls to the analytics lines, with a posted task completing the initialisation.
 * Until that task has run, app events and purchases are dropped without a line, while activation
 * and the auto-log switch are written at any time.
 */
#include "platform/services/DesktopSocialEventsService.h"

#include "engine/app/App.h"

namespace Platform {
namespace {

constexpr const char* kService = "social";

}  // namespace

void DesktopSocialEventsService::Initialize(std::function<void()> onComplete) {
    _lines.Write({kService, "initialize", "", {}, {}, {}});
    _app.MainThread().Post([this, onComplete = std::move(onComplete)] {
        // Set before the callback, so events logged from inside it are already written. An empty
        // callback is allowed.
        _initialized = true;
        if (onComplete) {
            onComplete();
        }
    });
}

void DesktopSocialEventsService::ActivateApp() {
    _lines.Write({kService, "activate_app", "", {}, {}, {}});
}

void DesktopSocialEventsService::SetAutoLogAppEvents(bool enabled) {
    _lines.Write(
        {kService, "set_auto_log", "", {{"enabled", std::string(enabled ? "true" : "false")}}, {}, {}});
}

void DesktopSocialEventsService::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                             const AnalyticsTextMap& values) {
    if (_initialized) {
        _lines.Write({kService, "event", name, ToParameters(values), valueToSum, {}});
    }
}

void DesktopSocialEventsService::LogPurchase(double amount, const std::string& currency,
                                             const AnalyticsTextMap& values) {
    if (_initialized) {
        // The amount goes where an app event puts its optional value to sum, and only purchases
        // fill in the currency.
        _lines.Write({kService, "purchase", "", ToParameters(values), amount, currency});
    }
}

}  // namespace Platform
