#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

namespace Engine {

Tween::Tween(float duration, LifeToken life) : _life(std::move(life)) {
    SetDuration(duration);
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!_started) {
        _delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_killed || (complete && _ending)) {
        return;
    }
    if (!complete || _complete) {
        Die(true);
        return;
    }
    if (_life.IsDead()) {
        Die(false);
        return;
    }
    // Guards against a callback run by the jump asking for the same jump again.
    _ending = true;
    if (!_started) {
        _started = true;
        Begin();
    }
    _time = std::max(_time, static_cast<double>(_delay) + _duration);
    Seek(_duration);
    if (_killed || _complete) {
        return;
    }
    Finish(true);
}

void Tween::Seek(double position) {
    const float progress = _duration > 0.0f ? static_cast<float>(position / _duration) : 1.0f;
    Apply(EaseValue(_ease, progress));
}

void Tween::Advance(float scaledDelta) {
    if (_killed || _complete || _nested) {
        return;
    }
    GoTo(_time + static_cast<double>(scaledDelta) * _timeScale);
}

void Tween::GoTo(double time) {
    if (_killed || _complete || _ending) {
        return;
    }
    if (_life.IsDead()) {
        Die(false);
        return;
    }
    _played = true;
    _time = time;
    if (time < _delay - kTimeEpsilon) {
        return;
    }
    if (!_started) {
        _started = true;
        Begin();
        if (_killed) {
            return;
        }
    }
    double position = std::max(0.0, time - _delay);
    const bool reached = position >= _duration - kTimeEpsilon;
    if (reached) {
        position = _duration;
    }
    Seek(position);
    if (_killed || _complete) {
        return;
    }
    if (_onUpdate) {
        _onUpdate();
        if (_killed || _complete) {
            return;
        }
    }
    if (reached) {
        // A child of a sequence cannot be replayed, so it dies on completion whatever its auto-kill.
        Finish(_autoKill || _nested);
    }
}

void Tween::Finish(bool die) {
    _complete = true;
    if (auto callback = std::exchange(_onComplete, nullptr)) {
        callback();
    }
    if (die && !_killed) {
        Die(true);
    }
}

void Tween::Die(bool runOnKill) {
    _killed = true;
    KillChildren();
    // Callbacks usually capture the target's owner, so a dead target silences them all.
    if (!runOnKill || _life.IsDead()) {
        return;
    }
    if (auto callback = std::exchange(_onKill, nullptr)) {
        callback();
    }
}

}  // namespace Engine
