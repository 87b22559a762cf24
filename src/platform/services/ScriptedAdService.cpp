/*
 * Replays queued advert timelines as notices. Each show takes the oldest timeline and schedules
 * all its steps at once, and the life token drops those still pending when the service is gone.
 */
#include "platform/services/ScriptedAdService.h"

#include <utility>

namespace Platform {

void ScriptedAdService::QueueRewarded(int count) {
    for (int i = 0; i < count; ++i) {
        Queue({{RewardedAdNotice::Rewarded}, {RewardedAdNotice::Closed}});
    }
}

void ScriptedAdService::QueueClosed(int count) {
    for (int i = 0; i < count; ++i) {
        Queue({{RewardedAdNotice::Closed}});
    }
}

void ScriptedAdService::Initialize(const std::string&, const std::string& userId,
                                   const std::string& segment) {
    ++_initializeCount;
    _userId = userId;
    _segment = segment;
}

void ScriptedAdService::ShowRewardedVideo(const std::string& placement) {
    _shown.push_back(placement);
    // Used only when nothing is queued; a queued empty timeline replaces it and raises nothing.
    Timeline timeline = {{RewardedAdNotice::Closed}};
    if (!_script.empty()) {
        timeline = std::move(_script.front());
        _script.pop_front();
    }
    double at = 0.0;
    for (const Step& step : timeline) {
        // Delays add up: steps of 0, 2 and 1 seconds fire at 0, 2 and 3 after the show.
        at += step.delay;
        auto raise = [this, life = _life.Token(), notice = step.notice] {
            if (life.IsAlive()) {
                OnNotice.Raise(notice);
            }
        };
        if (at <= 0.0) {
            _app.MainThread().Post(std::move(raise));
        } else {
            _app.GetScheduler().After(at, std::move(raise), {}, _life.Token(), Engine::TimeKind::Real);
        }
    }
}

}  // namespace Platform
