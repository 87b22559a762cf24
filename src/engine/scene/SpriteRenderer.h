#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AlphaTarget.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/SortingLayerMember.h"

namespace Engine {

class Camera;

// Draws one named sprite centred on its node, tinted by a colour, at a sorting layer and order.
class SpriteRenderer : public Component, public AlphaTarget, public SortingLayerMember {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;
    Color color = Color::White();
    // The drawn size in world units at scale 1, centred on the node.
    Vector2 size{1.0f, 1.0f};
    // How the sprite is shaded; empty is the plain look. Back ends that know the name draw its effect
    // (the desktop a glow around the sprite), the others only keep it.
    std::string material;

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    LifeToken Life() const override { return Component::Life(); }

    // Axis-aligned world rectangle around the transformed quad.
    Rect WorldBounds() const;
    // Active and enabled, on a layer the camera draws, and overlapping its view.
    bool IsVisibleTo(const Camera& camera) const;

private:
    // The last bounds, kept while the node's world matrix and the size stay as they were: ground and
    // backdrop sprites are asked every frame and rarely move.
    mutable Rect _bounds;
    mutable Vector2 _boundsSize;
    mutable std::uint64_t _boundsVersion = 0;
};

}  // namespace Engine
