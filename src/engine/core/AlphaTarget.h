#pragma once

#include "engine/core/LifeToken.h"

namespace Engine {

// What a fade tween needs of a renderer: its alpha, read and written, and its life.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;

    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual LifeToken Life() const = 0;
};

}  // namespace Engine
