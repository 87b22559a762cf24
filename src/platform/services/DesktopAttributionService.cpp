/*
 * Writes attribution calls to the analytics lines and hands the listener given at setup one fixed
 * organic conversion. Events pass only between a start and the next stop, while the other calls
 * are written in either state.
 */
#include "platform/services/DesktopAttributionService.h"

#include "engine/app/App.h"

namespace Platform {
namespace {

constexpr const char* kService = "attribution";

}  // namespace

void DesktopAttributionService::Setup(const std::string& /*developerKey*/, const std::string& /*storeId*/,
                                      std::weak_ptr<IConversionListener> listener) {
    // The key and the store id are settings of the build, not facts of the run: neither is written.
    _listener = std::move(listener);
    _lines.Write({kService, "setup", "", {}, {}, {}});
}

void DesktopAttributionService::Start() {
    _started = true;
    _lines.Write({kService, "start", "", {}, {}, {}});
    // A start after a stop is written and lets events through again, but ends here, so one object
    // reports the install once.
    if (_conversionSent) {
        return;
    }
    _conversionSent = true;
    // The task keeps its own weak copy of the listener, so setup must come before the first start.
    // A listener destroyed before the task runs is skipped.
    _app.MainThread().Post([listener = _listener] {
        if (auto alive = listener.lock()) {
            alive->OnConversionDataSuccess(kOrganicConversion);
        }
    });
}

void DesktopAttributionService::Stop() {
    _started = false;
    _lines.Write({kService, "stop", "", {}, {}, {}});
}

void DesktopAttributionService::SetCustomerUserId(const std::string& userId) {
    _lines.Write({kService, "set_customer_user_id", "", {{"user_id", userId}}, {}, {}});
}

void DesktopAttributionService::SetDebugMode(bool enabled) {
    _lines.Write({kService, "set_debug", "", {{"enabled", std::string(enabled ? "true" : "false")}}, {}, {}});
}

void DesktopAttributionService::SendEvent(const std::string& name, const AnalyticsTextMap& values) {
    if (_started) {
        _lines.Write({kService, "event", name, ToParameters(values), {}, {}});
    }
}

}  // namespace Platform
