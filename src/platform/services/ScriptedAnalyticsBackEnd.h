#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsCallRecord.h"
#include "platform/services/IAnalyticsBackEnd.h"

namespace Engine {
class App;
}

namespace Platform {

// The analytics back end for tests: records every call (also those a real back end would drop) and plays
// the scripted answers at the next frame: the dependency check (available unless told otherwise, or held
// until AnswerDependencies) and the token requests (queued answers, else one made-up token).
class ScriptedAnalyticsBackEnd final : public IAnalyticsBackEnd {
public:
    static constexpr const char* kDefaultToken = "scripted-messaging-token-5f1c";

    ScriptedAnalyticsBackEnd(Engine::App& app, AnalyticsCallRecord& record) : _app(app), _record(record) {}

    bool dependenciesAvailable = true;
    // When set, the check waits for AnswerDependencies.
    bool holdDependencyCheck = false;
    void AnswerDependencies();
    void QueueTokenAnswer(MessagingTokenAnswer answer) { _tokenAnswers.push_back(std::move(answer)); }

    bool CollectionEnabled() const { return _collection; }
    const std::string& UserId() const { return _userId; }
    int TokenRequests() const { return _tokenRequests; }

    void CheckDependencies(std::function<void(bool available)> onAnswer) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void RequestMessagingToken(std::function<void(MessagingTokenAnswer)> onAnswer) override;

private:
    Engine::App& _app;
    AnalyticsCallRecord& _record;
    std::function<void(bool)> _heldCheck;
    std::deque<MessagingTokenAnswer> _tokenAnswers;
    bool _collection = true;
    std::string _userId;
    int _tokenRequests = 0;
};

}  // namespace Platform
