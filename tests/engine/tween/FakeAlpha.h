#pragma once

#include "engine/core/AlphaTarget.h"
#include "engine/core/LifeToken.h"

namespace Engine::Testing {

// An alpha target for tween tests, counting writes.
class FakeAlpha : public AlphaTarget {
public:
    float alpha = 1.0f;
    int writes = 0;
    Lifetime life;

    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override {
        alpha = value;
        ++writes;
    }
    LifeToken Life() const override { return life.Token(); }
};

}  // namespace Engine::Testing
