#include "platform/services/ScriptedAdService.h"

namespace Platform {

void ScriptedAdService::Queue(Outcome outcome, int count) {
    for (int i = 0; i < count; ++i) {
        _script.push_back(outcome);
    }
}

void ScriptedAdService::ShowRewardedVideo(const std::string& placement,
                                          std::function<void(RewardedAdResult)> onEnd) {
    _shown.push_back(placement);
    Outcome outcome = Outcome::Closed;
    if (!_script.empty()) {
        outcome = _script.front();
        _script.pop_front();
    }
    if (outcome == Outcome::NeverFinishes) {
        return;
    }
    const RewardedAdResult result =
        outcome == Outcome::Rewarded ? RewardedAdResult::Rewarded : RewardedAdResult::Closed;
    _app.MainThread().Post([life = _life.Token(), onEnd = std::move(onEnd), result] {
        if (life.IsAlive() && onEnd) {
            onEnd(result);
        }
    });
}

}  // namespace Platform
