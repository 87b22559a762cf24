#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/LifeToken.h"
#include "platform/services/IRewardedAdService.h"

namespace Platform {

// The tests' ad network: each video plays the timeline the test queued, notice by notice on the app's real
// time. A video with nothing queued is closed at the next frame, so no test earns a reward it did not ask
// for. It records what the game told it.
class ScriptedAdService final : public IRewardedAdService {
public:
    struct Step {
        RewardedAdNotice notice;
        // Seconds after the step before it (after the show for the first); 0 is the next frame.
        double delay = 0.0;
    };
    using Timeline = std::vector<Step>;

    explicit ScriptedAdService(Engine::App& app) : _app(app) {}

    void Queue(Timeline timeline) { _script.push_back(std::move(timeline)); }
    // Rewarded, then closed, at the next frame.
    void QueueRewarded(int count = 1);
    void QueueClosed(int count = 1);
    // Not a single notice.
    void QueueNeverFinishes() { Queue({}); }
    void SetAvailable(bool available) { _available = available; }

    void Initialize(const std::string& applicationKey, const std::string& userId,
                    const std::string& segment) override;
    void SetConsent(bool consent) override { _consent = consent; }
    void SetPaused(bool paused) override { _pauses.push_back(paused); }
    std::string AdvertisingId() const override { return "scripted-advertising-id"; }
    bool IsRewardedVideoAvailable() const override { return _available; }
    void ShowRewardedVideo(const std::string& placement) override;

    // Every placement a video was shown for, in order.
    const std::vector<std::string>& Shown() const { return _shown; }
    std::optional<bool> Consent() const { return _consent; }
    const std::vector<bool>& Pauses() const { return _pauses; }
    int InitializeCount() const { return _initializeCount; }
    const std::string& UserId() const { return _userId; }
    const std::string& Segment() const { return _segment; }

private:
    Engine::App& _app;
    std::deque<Timeline> _script;
    std::vector<std::string> _shown;
    std::optional<bool> _consent;
    std::vector<bool> _pauses;
    bool _available = true;
    int _initializeCount = 0;
    std::string _userId;
    std::string _segment;
    Engine::Lifetime _life;
};

}  // namespace Platform
