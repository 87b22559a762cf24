#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Tween;
using TweenHandle = std::shared_ptr<Tween>;

// One value animation over time: plays after its delay, reads its start values when it starts,
// and ends by completing or by being killed; a TweenManager or a Sequence drives its clock.
//
// Callbacks: OnUpdate after each step's values are written, OnComplete after the end values are
// written, OnKill once when the tween dies (killed, or completed with auto-kill). A tween whose
// target has died runs none of them: it is dropped quietly.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // Ignored once the tween has started.
    Tween& SetDelay(float seconds);
    Tween& SetId(std::string id);
    // With false a completed tween stays registered (complete, inactive) until it is killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Playing or waiting out its delay; false once complete, killed or its target has died.
    bool IsActive() const { return !_killed && !_complete && _life.IsAlive(); }
    bool IsComplete() const { return _complete; }
    bool IsStarted() const { return _started; }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    Ease GetEase() const { return _ease; }
    const std::string& Id() const;

    // Multiplies the time this tween receives; may change at any moment. Inside a sequence only the
    // sequence's own scale counts, because its children's places on the timeline are fixed.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
    float TimeScale() const { return _timeScale; }

    // complete=false: dies where it is and its completion never runs. complete=true: jumps to its end
    // values (starting first if it had not), runs OnComplete, then dies.
    void Kill(bool complete = false);

protected:
    explicit Tween(float duration, LifeToken life = {});

    // Reads the start values; runs once, when the clock first passes the delay.
    virtual void Begin() {}
    // Writes the values for an eased progress in [0, 1].
    virtual void Apply(float eased) { (void)eased; }
    // Moves to `position` seconds after the delay (0..Duration()); the default eases and applies.
    virtual void Seek(double position);

    void SetDuration(float seconds) { _duration = seconds > 0.0f ? seconds : 0.0f; }
    bool IsKilled() const { return _killed; }
    // The eased progress at `position` seconds after the delay, as the default Seek applies it.
    float EasedAt(double position) const {
        return EaseValue(_ease, _duration > 0.0f ? static_cast<float>(position / _duration) : 1.0f);
    }

private:
    friend class Sequence;
    friend class TweenManager;

    // Time that small float steps may fall short of an end by and still reach it.
    static constexpr double kTimeEpsilon = 1e-6;

    void Advance(float scaledDelta) {
        if (!_killed && !_complete && !_nested) {
            GoTo(_time + static_cast<double>(scaledDelta) * _timeScale);
        }
    }
    // Moves the tween's own clock (delay included) to `time`; only forward in practice.
    void GoTo(double time);
    void Finish(bool die);
    void Die(bool runOnKill);
    virtual void KillChildren() {}
    virtual bool Holds(const Tween& tween) const {
        (void)tween;
        return false;
    }
    // Dropped by whoever drives it: killed, or moved into a sequence.
    bool IsGone() const { return _killed || _nested; }

    // What is rarely set and never read by a step stays out of the tween, so that a step touches
    // one or two cache lines of it.
    struct Extras {
        std::string id;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        std::function<void()> onKill;
    };
    Extras& Extra();

    double _time = 0.0;
    float _duration = 0.0f;
    float _delay = 0.0f;
    float _timeScale = 1.0f;
    Ease _ease = Ease::Default;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _ending = false;
    bool _played = false;
    bool _nested = false;
    bool _autoKill = true;
    bool _hasOnUpdate = false;
    LifeToken _life;
    std::unique_ptr<Extras> _extras;
};

}  // namespace Engine
