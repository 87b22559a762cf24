#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/TransformTarget.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Moves a transform target at constant speed along cubic Bezier segments in world space, starting
// from where the target stands when the tween starts.
//
// Points come in groups of three: the segment's end waypoint, then the control point that leaves the
// previous waypoint, then the one that arrives at this waypoint. Each segment is measured with
// `resolution` samples; speed is constant along that polyline, and the target stays on the curve.
class PathTween : public Tween {
public:
    PathTween(TransformTarget& target, std::vector<Vector3> points, float duration, int resolution = 10);

    int SegmentCount() const { return static_cast<int>(_points.size() / 3); }
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    // The point a fraction `t` (0..1) along segment `segment`, a curve parameter, not arc length.
    Vector3 PointOnSegment(int segment, float t) const;

protected:
    void Begin() override;
    void Apply(float eased) override;
    // The default, with the write called directly: the step of most tweens.
    void Seek(double position) override;

private:
    TransformTarget* _target;
    std::vector<Vector3> _points;
    // Arc length from the start up to each sample; sample 0 is the start, then `_resolution` per segment.
    std::vector<float> _lengths;
    // The sample that closed the last step's piece; where the next step looks first.
    std::size_t _lastSample = 1;
    Vector3 _start;
    int _resolution;
};

}  // namespace Engine
