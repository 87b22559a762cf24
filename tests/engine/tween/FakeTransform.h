/*
 * Stands in for a scene node by keeping position, scale and angles in public fields that a test
 * can set and read directly. The setters share one write counter, while direct changes to the
 * fields leave it alone.
 */
#pragma once

#include "engine/core/LifeToken.h"
#include "engine/core/TransformTarget.h"
#include "engine/math/Vector3.h"

namespace Engine::Testing {

// A transform target for tween tests: a node under a parent that only offsets it, counting writes.
class FakeTransform : public TransformTarget {
public:
    Vector3 local;
    Vector3 parentOffset;
    Vector3 scale = Vector3::One();
    Vector3 euler;
    int writes = 0;
    Lifetime life;

    Vector3 LocalPosition() const override { return local; }
    void SetLocalPosition(Vector3 value) override {
        local = value;
        ++writes;
    }
    Vector3 Position() const override { return local + parentOffset; }
    void SetPosition(Vector3 value) override {
        // Stores the world position relative to the parent, so Position() gives back the value
        // set: with an offset of 10, setting 12 stores 2.
        local = value - parentOffset;
        ++writes;
    }
    Vector3 LocalScale() const override { return scale; }
    void SetLocalScale(Vector3 value) override {
        scale = value;
        ++writes;
    }
    Vector3 LocalEulerAngles() const override { return euler; }
    void SetLocalEulerAngles(Vector3 degrees) override {
        euler = degrees;
        ++writes;
    }
    LifeToken Life() const override { return life.Token(); }
};

}  // namespace Engine::Testing
