#pragma once

#include <cstdint>

#include "engine/core/TransformTarget.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Moves, scales or rotates a transform target: one of its vectors, all of it or chosen axes.
class TransformTween : public Tween {
public:
    enum class Channel : std::uint8_t { LocalPosition, Position, LocalScale, LocalEulerAngles };
    enum Axes : std::uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7 };

    // Only the axes in `axes` are animated; the others keep whatever they hold at each step.
    TransformTween(TransformTarget& target, Channel channel, Vector3 end, float duration,
                   std::uint8_t axes = kAllAxes);

    Channel GetChannel() const { return _channel; }
    Vector3 StartValue() const { return _start; }
    Vector3 EndValue() const { return _end; }

protected:
    void Begin() override;
    void Apply(float eased) override;
    // The default, with the write called directly: the step of most tweens.
    void Seek(double position) override;

private:
    Vector3 Read() const;
    void Write(Vector3 value);

    TransformTarget* _target;
    Vector3 _start;
    Vector3 _end;
    Channel _channel;
    std::uint8_t _axes;
};

}  // namespace Engine
