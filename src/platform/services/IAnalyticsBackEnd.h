#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"
#include "platform/services/MessagingTokenAnswer.h"

namespace Platform {

// The analytics back end: a dependency check before use, a collection switch, the user, events with
// ordered typed parameters, user properties and the messaging token. Answers come on the main thread.
class IAnalyticsBackEnd {
public:
    virtual ~IAnalyticsBackEnd() = default;

    // Answered once with whether the back end can run on this device.
    virtual void CheckDependencies(std::function<void(bool available)> onAnswer) = 0;
    // While off the back end drops events and properties.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void RequestMessagingToken(std::function<void(MessagingTokenAnswer)> onAnswer) = 0;
};

}  // namespace Platform
