/*
 * Drives a tween from delay to death. GoTo sets the clock, calls Begin once the delay has passed
 * and hands the position to Seek; at the end Finish marks completion and Die ends the tween if
 * asked. Kill can take the same path early by jumping to the end. Callbacks run in the middle of
 * this and may kill the tween, so the state flags are tested again before a step goes on.
 */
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
    // Clearing an id that was never set need not allocate the extras.
    if (_extras || !id.empty()) {
        Extra().id = std::move(id);
    }
    return *this;
}

const std::string& Tween::Id() const {
    static const std::string kNoId;
    return _extras ? _extras->id : kNoId;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_extras || callback) {
        Extra().onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // Must be read before the move below empties the callback. The flag lets a step skip the
    // extras when there is nothing to call.
    _hasOnUpdate = static_cast<bool>(callback);
    if (_extras || callback) {
        Extra().onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (_extras || callback) {
        Extra().onKill = std::move(callback);
    }
    return *this;
}

Tween::Extras& Tween::Extra() {
    if (!_extras) {
        _extras = std::make_unique<Extras>();
    }
    return *_extras;
}

void Tween::Kill(bool complete) {
    if (_killed || (complete && _ending)) {
        return;
    }
    // A completed tween has no end left to jump to, so it just dies and runs its OnKill.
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
    // Puts the clock at the end of the delay and duration, but never moves it back.
    _time = std::max(_time, static_cast<double>(_delay) + _duration);
    Seek(_duration);
    // Seek can run callbacks, as a sequence does for its items, and one of them may already have
    // killed this tween.
    if (_killed || _complete) {
        return;
    }
    Finish(true);
}

void Tween::Seek(double position) {
    Apply(EasedAt(position));
}

void Tween::GoTo(double time) {
    if (_killed || _complete || _ending) {
        return;
    }
    if (_life.IsDead()) {
        Die(false);
        return;
    }
    // Set even while the delay is running, so a sequence refuses a tween whose clock has moved.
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
    // The epsilon lets a tween start slightly before its delay ends, which would otherwise give a
    // negative position.
    const double position = std::max(0.0, time - _delay);
    // With a duration of 1, a position of 0.9999995 counts as the end, so no extra frame is spent
    // on the remainder.
    if (position < _duration - kTimeEpsilon) {
        // The step of nearly every frame: nothing is kept across the write but the tween itself.
        Seek(position);
        if (_hasOnUpdate && !_killed && !_complete) {
            _extras->onUpdate();
        }
        return;
    }
    // Passing the exact duration makes the eased progress exactly 1, also when the duration is 0.
    Seek(_duration);
    if (_killed || _complete) {
        return;
    }
    if (_hasOnUpdate) {
        _extras->onUpdate();
        if (_killed || _complete) {
            return;
        }
    }
    // A child of a sequence cannot be replayed, so it dies on completion whatever its auto-kill.
    Finish(_autoKill || _nested);
}

void Tween::Finish(bool die) {
    _complete = true;
    if (_extras) {
        // Emptying the slot first means the callback runs at most once, and the local copy keeps
        // it alive while it runs.
        if (auto callback = std::exchange(_extras->onComplete, nullptr)) {
            callback();
        }
    }
    // The completion callback may have killed the tween itself; dying twice is avoided here.
    if (die && !_killed) {
        Die(true);
    }
}

void Tween::Die(bool runOnKill) {
    // Set before anything else runs, so a Kill made from a child's callback or from OnKill returns
    // at once.
    _killed = true;
    KillChildren();
    // Callbacks usually capture the target's owner, so a dead target silences them all.
    if (!runOnKill || _life.IsDead()) {
        return;
    }
    if (!_extras) {
        return;
    }
    if (auto callback = std::exchange(_extras->onKill, nullptr)) {
        callback();
    }
}

}  // namespace Engine
