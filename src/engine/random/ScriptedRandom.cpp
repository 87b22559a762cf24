/*
 * Answers each draw from the front of a queue chosen by the kind of result and, once that queue is
 * empty, from the base class, which builds the result out of NextBits. Value and the float Range
 * share one queue, as do both GUID calls, so values must be pushed in the order they will be
 * drawn. A scripted answer takes no word from the engine.
 */
#include "engine/random/ScriptedRandom.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

// The queue must not be empty, since front() would then be undefined; each caller tests that
// first.
template <class T>
T Pop(std::deque<T>& queue) {
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

}  // namespace

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    if (_ints.empty()) {
        return Random::Range(minInclusive, maxExclusive);
    }
    const int value = Pop(_ints);
    // The queued value is spent even when the range is empty.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    return std::clamp(value, minInclusive, maxExclusive - 1);
}

float ScriptedRandom::Value() {
    if (_floats.empty()) {
        return Random::Value();
    }
    return std::clamp(Pop(_floats), 0.0f, 1.0f);
}

float ScriptedRandom::Range(float min, float max) {
    if (_floats.empty()) {
        return Random::Range(min, max);
    }
    return std::clamp(Pop(_floats), std::min(min, max), std::max(min, max));
}

Vector2 ScriptedRandom::InsideUnitCircle() {
    if (_points.empty()) {
        return Random::InsideUnitCircle();
    }
    const Vector2 point = Pop(_points);
    const float length = point.Magnitude();
    return length > 1.0f ? point / length : point;
}

std::string ScriptedRandom::Guid() {
    return _guids.empty() ? Random::Guid() : Pop(_guids);
}

std::string ScriptedRandom::GuidWithDashes() {
    return _guids.empty() ? Random::GuidWithDashes() : Pop(_guids);
}

}  // namespace Engine
