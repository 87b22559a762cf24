#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/LifeToken.h"
#include "platform/services/IRewardedAdService.h"

namespace Platform {

// The tests' ad network: each video ends the way the test queued, at the next frame. A video with nothing
// queued is closed, so no test earns a reward it did not ask for.
class ScriptedAdService final : public IRewardedAdService {
public:
    enum class Outcome : std::uint8_t { Rewarded, Closed, NeverFinishes };

    explicit ScriptedAdService(Engine::App& app) : _app(app) {}

    void QueueRewarded(int count = 1) { Queue(Outcome::Rewarded, count); }
    void QueueClosed(int count = 1) { Queue(Outcome::Closed, count); }
    void QueueNeverFinishes() { Queue(Outcome::NeverFinishes, 1); }
    void Queue(Outcome outcome, int count);

    void ShowRewardedVideo(const std::string& placement,
                           std::function<void(RewardedAdResult)> onEnd) override;

    // Every placement a video was shown for, in order.
    const std::vector<std::string>& Shown() const { return _shown; }

private:
    Engine::App& _app;
    std::deque<Outcome> _script;
    std::vector<std::string> _shown;
    Engine::Lifetime _life;
};

}  // namespace Platform
