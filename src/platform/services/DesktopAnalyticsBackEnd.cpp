/*
 * Writes analytics calls to the shared analytics lines and answers the two requests through tasks
 * posted to the app's main thread, so a caller is not answered inside its own call. The collection
 * switch gates only events and user properties: the switch itself, the user id and both requests
 * are written whatever its state.
 */
#include "platform/services/DesktopAnalyticsBackEnd.h"

#include <random>

#include "engine/app/App.h"

namespace Platform {
namespace {

constexpr const char* kService = "backend";

// Both bounds of the distribution are inclusive, so 0 to 15 covers exactly the 16 hex digits. The
// result is 40 characters long: the 8 of "desktop-" and 32 digits.
std::string MakeToken() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token = "desktop-";
    for (int i = 0; i < 32; ++i) {
        token += "0123456789abcdef"[digit(device)];
    }
    return token;
}

}  // namespace

void DesktopAnalyticsBackEnd::CheckDependencies(std::function<void(bool available)> onAnswer) {
    _lines.Write({kService, "check_dependencies", "", {}, {}, {}});
    _app.MainThread().Post([onAnswer = std::move(onAnswer)] { onAnswer(true); });
}

void DesktopAnalyticsBackEnd::SetCollectionEnabled(bool enabled) {
    _collection = enabled;
    _lines.Write(
        {kService, "set_collection", "", {{"enabled", std::string(enabled ? "true" : "false")}}, {}, {}});
}

void DesktopAnalyticsBackEnd::SetUserId(const std::string& userId) {
    _lines.Write({kService, "set_user_id", "", {{"user_id", userId}}, {}, {}});
}

void DesktopAnalyticsBackEnd::LogEvent(const std::string& name,
                                       const std::vector<AnalyticsParameter>& params) {
    if (_collection) {
        _lines.Write({kService, "event", name, params, {}, {}});
    }
}

void DesktopAnalyticsBackEnd::SetUserProperty(const std::string& name, const std::string& value) {
    if (_collection) {
        _lines.Write({kService, "set_user_property", name, {{"value", value}}, {}, {}});
    }
}

void DesktopAnalyticsBackEnd::RequestMessagingToken(std::function<void(MessagingTokenAnswer)> onAnswer) {
    // The request is written; the token itself never is.
    _lines.Write({kService, "request_messaging_token", "", {}, {}, {}});
    // The token is made when the posted task runs, and each request gets a new one.
    _app.MainThread().Post([onAnswer = std::move(onAnswer)] {
        onAnswer({MessagingTokenAnswer::Status::Answered, MakeToken()});
    });
}

}  // namespace Platform
