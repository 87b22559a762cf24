#pragma once

namespace Platform {

// The game-analytics service: it takes no game events, only its start and the consent switch.
class IGameAnalyticsService {
public:
    virtual ~IGameAnalyticsService() = default;

    virtual void Start() = 0;
    virtual void SetEventSubmissionEnabled(bool enabled) = 0;
};

}  // namespace Platform
