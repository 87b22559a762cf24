#pragma once

#include <cstdint>

#include "engine/core/LifeToken.h"
#include "engine/math/Vector3.h"

namespace Engine {

// What a tween needs of a scene node: its transform, read and written, and its life.
class TransformTarget {
public:
    enum Axes : std::uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7 };

    // `kept` with the axes named in `axes` taken from `value`.
    static constexpr Vector3 MergeAxes(Vector3 kept, Vector3 value, std::uint8_t axes) {
        if (axes & kAxisX) {
            kept.x = value.x;
        }
        if (axes & kAxisY) {
            kept.y = value.y;
        }
        if (axes & kAxisZ) {
            kept.z = value.z;
        }
        return kept;
    }

    virtual ~TransformTarget() = default;

    virtual Vector3 LocalPosition() const = 0;
    virtual void SetLocalPosition(Vector3 value) = 0;
    virtual Vector3 Position() const = 0;
    virtual void SetPosition(Vector3 value) = 0;
    // Writes the world axes named in `axes` and keeps the others where Position() has them, exactly
    // as reading the position, replacing those axes and writing it back would.
    virtual void SetPositionAxes(Vector3 value, std::uint8_t axes) {
        SetPosition(MergeAxes(Position(), value, axes));
    }
    virtual Vector3 LocalScale() const = 0;
    virtual void SetLocalScale(Vector3 value) = 0;
    virtual Vector3 LocalEulerAngles() const = 0;
    virtual void SetLocalEulerAngles(Vector3 degrees) = 0;
    virtual LifeToken Life() const = 0;
};

}  // namespace Engine
