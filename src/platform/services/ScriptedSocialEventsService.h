/*
 * Notes social calls in a borrowed call record and holds the completion callback of an
 * initialisation until it is let go. Initialize stores the callback, and CompleteInitialization
 * sets the outcome and runs it, either from within Initialize or later from the test. The record
 * must outlive the service.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/services/AnalyticsCallRecord.h"
#include "platform/services/ISocialEventsService.h"

namespace Platform {

// The social app-events service for tests: records every call; an initialisation completes when the test
// says so (CompleteInitialization), or at once when initializeAtOnce is set.
class ScriptedSocialEventsService final : public ISocialEventsService {
public:
    explicit ScriptedSocialEventsService(AnalyticsCallRecord& record) : _record(record) {}

    bool initializeAtOnce = true;
    bool initializationSucceeds = true;
    void CompleteInitialization() {
        // Set before the callback runs, so the callback already sees the outcome through
        // IsInitialized().
        _initialized = initializationSucceeds;
        // Moved out before the call, so the callback may call Initialize again without losing the
        // new callback, and a second completion finds nothing to run. A moved-from std::function
        // has an unspecified value, hence the explicit null below.
        if (auto done = std::move(_onComplete)) {
            _onComplete = nullptr;
            done();
        }
    }
    bool AutoLogEnabled() const { return _autoLog; }

    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onComplete) override {
        _record.Add({"social", "initialize", "", {}, {}, {}});
        _onComplete = std::move(onComplete);
        if (initializeAtOnce) {
            CompleteInitialization();
        }
    }
    void ActivateApp() override { _record.Add({"social", "activate_app", "", {}, {}, {}}); }
    void SetAutoLogAppEvents(bool enabled) override {
        _autoLog = enabled;
        _record.Add(
            {"social", "set_auto_log", "", {{"enabled", std::string(enabled ? "true" : "false")}}, {}, {}});
    }
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const AnalyticsTextMap& values) override {
        _record.Add({"social", "event", name, ToParameters(values), valueToSum, {}});
    }
    void LogPurchase(double amount, const std::string& currency, const AnalyticsTextMap& values) override {
        // The amount takes the slot that holds valueToSum for a plain event; the currency has its
        // own.
        _record.Add({"social", "purchase", "", ToParameters(values), amount, currency});
    }

private:
    AnalyticsCallRecord& _record;
    std::function<void()> _onComplete;
    bool _initialized = false;
    bool _autoLog = false;
};

}  // namespace Platform
