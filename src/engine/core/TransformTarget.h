#pragma once

#include "engine/core/LifeToken.h"
#include "engine/math/Vector3.h"

namespace Engine {

// What a tween needs of a scene node: its transform, read and written, and its life.
class TransformTarget {
public:
    virtual ~TransformTarget() = default;

    virtual Vector3 LocalPosition() const = 0;
    virtual void SetLocalPosition(Vector3 value) = 0;
    virtual Vector3 Position() const = 0;
    virtual void SetPosition(Vector3 value) = 0;
    virtual Vector3 LocalScale() const = 0;
    virtual void SetLocalScale(Vector3 value) = 0;
    virtual Vector3 LocalEulerAngles() const = 0;
    virtual void SetLocalEulerAngles(Vector3 degrees) = 0;
    virtual LifeToken Life() const = 0;
};

}  // namespace Engine
