/*
 * Notes each start and each switch of event submission in a borrowed call record, which must
 * outlive the service, and keeps the last switch value for the test to read. Submission counts as
 * off until it is switched on, and Start does not change it.
 */
#pragma once

#include "platform/services/AnalyticsCallRecord.h"
#include "platform/services/IGameAnalyticsService.h"

namespace Platform {

// The game-analytics service for tests: records its start and the submission switch.
class ScriptedGameAnalyticsService final : public IGameAnalyticsService {
public:
    explicit ScriptedGameAnalyticsService(AnalyticsCallRecord& record) : _record(record) {}

    bool SubmissionEnabled() const { return _submission; }

    void Start() override { _record.Add({"game_analytics", "start", "", {}, {}, {}}); }
    void SetEventSubmissionEnabled(bool enabled) override {
        _submission = enabled;
        _record.Add({"game_analytics",
                     "set_event_submission",
                     "",
                     {{"enabled", std::string(enabled ? "true" : "false")}},
                     {},
                     {}});
    }

private:
    AnalyticsCallRecord& _record;
    bool _submission = false;
};

}  // namespace Platform
