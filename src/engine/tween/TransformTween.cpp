#include "engine/tween/TransformTween.h"

namespace Engine {

TransformTween::TransformTween(TransformTarget& target, Channel channel, Vector3 end, float duration,
                               std::uint8_t axes)
    : Tween(duration, target.Life()),
      _target(&target),
      _end(end),
      _channel(channel),
      _axes(static_cast<std::uint8_t>(axes & kAllAxes)) {}

void TransformTween::Begin() {
    _start = Read();
}

// The step of every transform tween: the ease, the value and the write in one body, no calls but the
// target's own.
[[gnu::flatten]] void TransformTween::Seek(double position) {
    TransformTween::Apply(EasedAt(position));
}

void TransformTween::Apply(float eased) {
    Vector3 value = eased >= 1.0f ? _end : Vector3::Lerp(_start, _end, eased);
    if (_axes != kAllAxes) {
        if (_channel == Channel::Position) {
            // The target keeps the other world axes itself: a node need not rebuild its position for that.
            _target->SetPositionAxes(value, _axes);
            return;
        }
        value = TransformTarget::MergeAxes(Read(), value, _axes);
    }
    Write(value);
}

Vector3 TransformTween::Read() const {
    switch (_channel) {
        case Channel::Position:
            return _target->Position();
        case Channel::LocalScale:
            return _target->LocalScale();
        case Channel::LocalEulerAngles:
            return _target->LocalEulerAngles();
        case Channel::LocalPosition:
            break;
    }
    return _target->LocalPosition();
}

void TransformTween::Write(Vector3 value) {
    switch (_channel) {
        case Channel::Position:
            _target->SetPosition(value);
            return;
        case Channel::LocalScale:
            _target->SetLocalScale(value);
            return;
        case Channel::LocalEulerAngles:
            _target->SetLocalEulerAngles(value);
            return;
        case Channel::LocalPosition:
            break;
    }
    _target->SetLocalPosition(value);
}

}  // namespace Engine
