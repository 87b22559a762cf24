#pragma once

#include "platform/services/AnalyticsJsonLines.h"
#include "platform/services/IGameAnalyticsService.h"

namespace Platform {

// The desktop stand-in for the game-analytics service: its two calls written to the analytics lines.
class DesktopGameAnalyticsService final : public IGameAnalyticsService {
public:
    explicit DesktopGameAnalyticsService(AnalyticsJsonLines& lines) : _lines(lines) {}

    void Start() override { _lines.Write({"game_analytics", "start", "", {}, {}, {}}); }
    void SetEventSubmissionEnabled(bool enabled) override {
        _lines.Write({"game_analytics",
                      "set_event_submission",
                      "",
                      {{"enabled", std::string(enabled ? "true" : "false")}},
                      {},
                      {}});
    }

private:
    AnalyticsJsonLines& _lines;
};

}  // namespace Platform
