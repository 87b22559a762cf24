#pragma once

#include <string>
#include <string_view>

#include "engine/core/AlphaTarget.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/SortingLayerMember.h"
#include "engine/scene/TextAlignment.h"

namespace Engine {

// A line or block of text on its node; rich text carries <color=...> and <sprite=N> tags drawn from the
// named sprite set. Laying it out and drawing it belongs to the renderer.
class TextRenderer : public Component, public AlphaTarget, public SortingLayerMember {
public:
    TextRenderer() = default;
    explicit TextRenderer(std::string value) : text(std::move(value)) {}

    std::string text;
    Color color = Color::White();
    // Line height in world units.
    float fontSize = 0.5f;
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;
    std::string spriteSet;

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    LifeToken Life() const override { return Component::Life(); }
};

}  // namespace Engine
