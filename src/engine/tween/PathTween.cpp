/*
 * Moves a target along joined cubic curves at even speed. Begin samples the curves and records the
 * running length at each sample; Apply turns eased progress into a length, finds the two samples
 * around it and converts that place back into a curve parameter for PointOnSegment. The table
 * depends on the start position, so Begin must run before Apply.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {

PathTween::PathTween(TransformTarget& target, std::vector<Vector3> points, float duration, int resolution)
    : Tween(duration, target.Life()),
      _target(&target),
      _points(std::move(points)),
      _resolution(std::max(1, resolution)) {
    if (_points.size() % 3 != 0) {
        Log::Warning("CubicPath: " + std::to_string(_points.size()) +
                     " points are not whole groups of three; the extra ones are ignored");
        // Later indexing relies on whole groups: 7 points are cut to 6, which makes two segments.
        _points.resize(_points.size() - _points.size() % 3);
    }
}

Vector3 PathTween::PointOnSegment(int segment, float t) const {
    const std::size_t base = static_cast<std::size_t>(segment) * 3;
    // A segment starts at the end waypoint of the group before it, and the first one at the
    // target's own position.
    const Vector3 from = segment == 0 ? _start : _points[base - 3];
    const Vector3 leave = _points[base + 1];
    const Vector3 arrive = _points[base + 2];
    const Vector3 to = _points[base];
    const float u = 1.0f - t;
    return from * (u * u * u) + leave * (3.0f * u * u * t) + arrive * (3.0f * u * t * t) + to * (t * t * t);
}

void PathTween::Begin() {
    _start = _target->Position();
    const int segments = SegmentCount();
    // Sample 0 has length zero, so the table is never empty after this and back() is valid in the
    // loop.
    _lengths.assign(1, 0.0f);
    _lastSample = 1;
    _lengths.reserve(static_cast<std::size_t>(segments * _resolution) + 1);
    Vector3 previous = _start;
    for (int segment = 0; segment < segments; ++segment) {
        for (int step = 1; step <= _resolution; ++step) {
            const Vector3 point = PointOnSegment(segment, static_cast<float>(step) / _resolution);
            _lengths.push_back(_lengths.back() + Vector3::Distance(previous, point));
            previous = point;
        }
    }
}

void PathTween::Seek(double position) {
    PathTween::Apply(EasedAt(position));
}

void PathTween::Apply(float eased) {
    if (_points.empty()) {
        return;
    }
    if (eased >= 1.0f) {
        // The last group's first point is the final waypoint; writing it directly lands there
        // without rounding error.
        _target->SetPosition(_points[_points.size() - 3]);
        return;
    }
    const float wanted = eased * _lengths.back();
    // The first sample at or past the wanted length closes the polyline piece we are on. Steps go
    // forward a little at a time: the last step's piece or the next one is tried before a search.
    auto it = _lengths.end();
    // _lastSample is at least 1, so at - 1 stays in range. The strict test on the lower sample
    // picks the same piece as the search below would.
    for (std::size_t at = _lastSample; at <= _lastSample + 1 && at < _lengths.size(); ++at) {
        if (_lengths[at] >= wanted && _lengths[at - 1] < wanted) {
            it = _lengths.begin() + static_cast<std::ptrdiff_t>(at);
            break;
        }
    }
    if (it == _lengths.end()) {
        // Starting at sample 1 guarantees a sample before the result, even when wanted is 0.
        it = std::lower_bound(_lengths.begin() + 1, _lengths.end(), wanted);
    }
    if (it == _lengths.end()) {
        --it;
    }
    _lastSample = static_cast<std::size_t>(it - _lengths.begin());
    const int sample = static_cast<int>(_lastSample);
    const float pieceStart = *(it - 1);
    const float pieceLength = *it - pieceStart;
    // Coinciding points give a piece of zero length, which must not be divided by.
    const float fraction = pieceLength > 0.0f ? (wanted - pieceStart) / pieceLength : 0.0f;
    // With a resolution of 10, sample 13 is segment 1, step 3, so the parameter lies between 0.2
    // and 0.3. Subtracting 1 keeps sample 10 in segment 0 as its step 10.
    const int segment = (sample - 1) / _resolution;
    const int step = sample - segment * _resolution;
    _target->SetPosition(PointOnSegment(segment, (static_cast<float>(step - 1) + fraction) / _resolution));
}

}  // namespace Engine
