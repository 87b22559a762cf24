/*
 * Builds tweens of several kinds and drives them all from one shared list of handles. The makers
 * pass what they build through Add, which appends it, and Update then advances the list in order.
 * Tweens that are gone stay in the list until Compact erases them in one pass. Kill, KillAll and
 * Update raise _walking while they go through the list, because a tween's callbacks can call back
 * into the manager, and Compact does nothing until the outermost walk has ended. _dirty remembers
 * between these calls that there is something to erase.
 */
#include "engine/tween/TweenManager.h"

#include <cstddef>
#include <utility>

#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "engine/tween/FadeTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

namespace {

using Channel = TransformTween::Channel;

// How far ahead the update walk asks for tweens.
constexpr std::size_t kLookAhead = 4;

TweenHandle MakeTransform(TransformTarget& target, Channel channel, Vector3 end, float duration,
                          std::uint8_t axes = TransformTween::kAllAxes) {
    return std::make_shared<TransformTween>(target, channel, end, duration, axes);
}

}  // namespace

TweenHandle TweenManager::MoveLocal(TransformTarget& target, Vector3 end, float duration) {
    return Add(MakeTransform(target, Channel::LocalPosition, end, duration));
}

// The zeros only fill up the vector: the axis mask names X as the one axis to tween. The other
// single-axis makers work the same way.
TweenHandle TweenManager::MoveLocalX(TransformTarget& target, float end, float duration) {
    return Add(MakeTransform(target, Channel::LocalPosition, {end, 0, 0}, duration, TransformTween::kAxisX));
}

TweenHandle TweenManager::MoveLocalY(TransformTarget& target, float end, float duration) {
    return Add(MakeTransform(target, Channel::LocalPosition, {0, end, 0}, duration, TransformTween::kAxisY));
}

TweenHandle TweenManager::MoveLocalZ(TransformTarget& target, float end, float duration) {
    return Add(MakeTransform(target, Channel::LocalPosition, {0, 0, end}, duration, TransformTween::kAxisZ));
}

TweenHandle TweenManager::Move(TransformTarget& target, Vector3 endWorld, float duration) {
    return Add(MakeTransform(target, Channel::Position, endWorld, duration));
}

TweenHandle TweenManager::MoveX(TransformTarget& target, float endWorld, float duration) {
    return Add(MakeTransform(target, Channel::Position, {endWorld, 0, 0}, duration, TransformTween::kAxisX));
}

TweenHandle TweenManager::MoveY(TransformTarget& target, float endWorld, float duration) {
    return Add(MakeTransform(target, Channel::Position, {0, endWorld, 0}, duration, TransformTween::kAxisY));
}

TweenHandle TweenManager::Scale(TransformTarget& target, Vector3 end, float duration) {
    return Add(MakeTransform(target, Channel::LocalScale, end, duration));
}

TweenHandle TweenManager::Scale(TransformTarget& target, float uniform, float duration) {
    return Scale(target, Vector3{uniform, uniform, uniform}, duration);
}

TweenHandle TweenManager::RotateLocal(TransformTarget& target, Vector3 endEuler, float duration) {
    return Add(MakeTransform(target, Channel::LocalEulerAngles, endEuler, duration));
}

TweenHandle TweenManager::Fade(AlphaTarget& target, float endAlpha, float duration) {
    return Add(std::make_shared<FadeTween>(target, endAlpha, duration));
}

TweenHandle TweenManager::CubicPath(TransformTarget& target, std::vector<Vector3> points, float duration,
                                    int resolution) {
    return Add(std::make_shared<PathTween>(target, std::move(points), duration, resolution));
}

TweenHandle TweenManager::Value(double from, double to, float duration, std::function<void(double)> onValue) {
    return Add(std::make_shared<ValueTween>(from, to, duration, std::move(onValue)));
}

std::shared_ptr<Engine::Sequence> TweenManager::Sequence() {
    auto sequence = std::make_shared<Engine::Sequence>();
    _tweens.push_back(sequence);
    return sequence;
}

// The list and the caller share ownership, so a tween plays on even when the caller drops the
// handle. Appending is allowed during a walk, since the walks stop at the count they took at their
// start.
TweenHandle TweenManager::Add(TweenHandle tween) {
    _tweens.push_back(tween);
    return tween;
}

// Tweens already gone are passed over and not counted: with three tweens of this id, one of them
// gone, the result is 2. The same test skips a tween that an earlier one's callback killed during
// this loop.
int TweenManager::Kill(std::string_view id, bool complete) {
    int killed = 0;
    ++_walking;
    // Callbacks may add tweens meanwhile; those are new and not part of this kill.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get();
        if (!tween->IsGone() && tween->Id() == id) {
            tween->Kill(complete);
            ++killed;
        }
    }
    // Lowered before Compact, which would otherwise refuse to erase. When this kill was made from
    // a callback inside Update, the count is still 1 here and the erasing is left to Update.
    --_walking;
    _dirty = _dirty || killed > 0;
    Compact();
    return killed;
}

void TweenManager::KillAll(bool complete) {
    ++_walking;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get();
        if (!tween->IsGone()) {
            tween->Kill(complete);
        }
    }
    --_walking;
    // Set without counting the kills; at worst Compact makes one pass that erases nothing.
    _dirty = true;
    Compact();
}

int TweenManager::ActiveCount() const {
    int active = 0;
    for (const TweenHandle& tween : _tweens) {
        if (!tween->_nested && tween->IsActive()) {
            ++active;
        }
    }
    return active;
}

bool TweenManager::IsTweening(std::string_view id) const {
    for (const TweenHandle& tween : _tweens) {
        if (!tween->_nested && tween->IsActive() && tween->Id() == id) {
            return true;
        }
    }
    return false;
}

// A nested call is refused, as it would advance the tweens a second time within the same frame.
// Kills from callbacks are allowed, because they only mark tweens and leave the list's length
// alone.
void TweenManager::Update(float scaledDelta) {
    if (_updating) {
        Log::Warning("TweenManager: Update called from inside Update; ignored");
        return;
    }
    _updating = true;
    ++_walking;
    const std::size_t count = _tweens.size();
    bool gone = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Tweens are scattered over the heap: asking for one a few places ahead overlaps the waits.
        if (i + kLookAhead < count) {
            PrefetchObject(_tweens[i + kLookAhead].get());
        }
        // Raw pointer: the list may grow (and move its handles) while the tween runs its callbacks.
        Tween* tween = _tweens[i].get();
        tween->Advance(scaledDelta);
        gone = gone || tween->IsGone();
    }
    --_walking;
    _updating = false;
    // The old _dirty has to be kept: if the fourth tween's callback kills the first, which was
    // already advanced, gone stays false and only that Kill has recorded it.
    _dirty = _dirty || gone;
    Compact();
}

// Erasing shifts the later handles down and may destroy tweens, so it must not happen while any
// walk holds an index or a raw pointer. The remaining tweens keep their order.
void TweenManager::Compact() {
    if (_walking > 0 || !_dirty) {
        return;
    }
    _dirty = false;
    std::erase_if(_tweens, [](const TweenHandle& tween) { return tween->IsGone(); });
}

}  // namespace Engine
