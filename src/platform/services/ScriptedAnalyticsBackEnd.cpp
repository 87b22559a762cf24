/*
 * Writes each call into a shared record and answers requests from values set beforehand. Answers
 * are posted to the main thread, so a callback does not run inside the call that asked for it.
 */
#include "platform/services/ScriptedAnalyticsBackEnd.h"

#include "engine/app/App.h"

namespace Platform {
namespace {

constexpr const char* kService = "backend";

}  // namespace

void ScriptedAnalyticsBackEnd::CheckDependencies(std::function<void(bool available)> onAnswer) {
    _record.Add({kService, "check_dependencies", "", {}, {}, {}});
    if (holdDependencyCheck) {
        // Holds one callback; a second held check replaces the first.
        _heldCheck = std::move(onAnswer);
        return;
    }
    // The availability is copied now, so changing the flag later does not alter an answer already
    // posted.
    _app.MainThread().Post(
        [onAnswer = std::move(onAnswer), available = dependenciesAvailable] { onAnswer(available); });
}

void ScriptedAnalyticsBackEnd::AnswerDependencies() {
    if (auto check = std::move(_heldCheck)) {
        // A moved-from function has no specified content, so it is emptied explicitly; a second
        // AnswerDependencies then finds nothing to answer.
        _heldCheck = nullptr;
        _app.MainThread().Post(
            [check = std::move(check), available = dependenciesAvailable] { check(available); });
    }
}

void ScriptedAnalyticsBackEnd::SetCollectionEnabled(bool enabled) {
    _collection = enabled;
    _record.Add(
        {kService, "set_collection", "", {{"enabled", std::string(enabled ? "true" : "false")}}, {}, {}});
}

void ScriptedAnalyticsBackEnd::SetUserId(const std::string& userId) {
    _userId = userId;
    _record.Add({kService, "set_user_id", "", {{"user_id", userId}}, {}, {}});
}

void ScriptedAnalyticsBackEnd::LogEvent(const std::string& name,
                                        const std::vector<AnalyticsParameter>& params) {
    // Recorded even while collection is disabled.
    _record.Add({kService, "event", name, params, {}, {}});
}

void ScriptedAnalyticsBackEnd::SetUserProperty(const std::string& name, const std::string& value) {
    _record.Add({kService, "set_user_property", name, {{"value", value}}, {}, {}});
}

void ScriptedAnalyticsBackEnd::RequestMessagingToken(std::function<void(MessagingTokenAnswer)> onAnswer) {
    ++_tokenRequests;
    _record.Add({kService, "request_messaging_token", "", {}, {}, {}});
    // The default token serves only when no answer is queued; queued ones are used up in order.
    MessagingTokenAnswer answer{MessagingTokenAnswer::Status::Answered, kDefaultToken};
    if (!_tokenAnswers.empty()) {
        answer = std::move(_tokenAnswers.front());
        _tokenAnswers.pop_front();
    }
    _app.MainThread().Post(
        [onAnswer = std::move(onAnswer), answer = std::move(answer)] { onAnswer(answer); });
}

}  // namespace Platform
