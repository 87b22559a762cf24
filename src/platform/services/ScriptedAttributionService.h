/*
 * Turns attribution calls into entries of a shared call record and lets a test play conversion
 * answers back by hand. Setup has to come before the two Deliver calls, because it supplies the
 * listener they speak to. The record is borrowed by reference and must outlive the service.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/services/AnalyticsCallRecord.h"
#include "platform/services/IAttributionService.h"

namespace Platform {

// The attribution service for tests: records every call and delivers the install data the test scripts,
// at once, to the listener it was set up with.
class ScriptedAttributionService final : public IAttributionService {
public:
    explicit ScriptedAttributionService(AnalyticsCallRecord& record) : _record(record) {}

    // Neither delivery looks at _started, so a conversion can reach the listener before Start or
    // after Stop.
    void DeliverConversion(const std::string& data) {
        // The lock keeps the listener alive for the length of the callback. If none was set, or it
        // has been destroyed, the result is null and the data is dropped.
        if (auto listener = _listener.lock()) {
            listener->OnConversionDataSuccess(data);
        }
    }
    void DeliverConversionFailure(const std::string& error) {
        if (auto listener = _listener.lock()) {
            listener->OnConversionDataFail(error);
        }
    }

    bool IsStarted() const { return _started; }
    const std::string& CustomerUserId() const { return _customerUserId; }
    const std::string& DeveloperKey() const { return _developerKey; }

    void Setup(const std::string& developerKey, const std::string& storeId,
               std::weak_ptr<IConversionListener> listener) override {
        // The key is readable through DeveloperKey() and stays out of the record, whose entry
        // carries just the store id.
        _developerKey = developerKey;
        // Held weakly, so the service does not prolong the listener's life.
        _listener = std::move(listener);
        _record.Add({"attribution", "setup", "", {{"store_id", storeId}}, {}, {}});
    }
    void Start() override {
        _started = true;
        _record.Add({"attribution", "start", "", {}, {}, {}});
    }
    void Stop() override {
        _started = false;
        _record.Add({"attribution", "stop", "", {}, {}, {}});
    }
    void SetCustomerUserId(const std::string& userId) override {
        _customerUserId = userId;
        _record.Add({"attribution", "set_customer_user_id", "", {{"user_id", userId}}, {}, {}});
    }
    void SetDebugMode(bool enabled) override {
        _record.Add(
            {"attribution", "set_debug", "", {{"enabled", std::string(enabled ? "true" : "false")}}, {}, {}});
    }
    std::string Version() const override { return "scripted-1.0"; }
    void SendEvent(const std::string& name, const AnalyticsTextMap& values) override {
        _record.Add({"attribution", "event", name, ToParameters(values), {}, {}});
    }

private:
    AnalyticsCallRecord& _record;
    std::weak_ptr<IConversionListener> _listener;
    std::string _developerKey;
    std::string _customerUserId;
    bool _started = false;
};

}  // namespace Platform
