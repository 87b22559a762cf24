#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace Interface {

// The booster look the counters share: the amount tinted and the "{0}x" label shown only while boosted.
class BoosterLabel {
public:
    // The multiplier in its shortest form: "2x", "1.5x".
    static std::string Text(float multiplier);
    static void Apply(Engine::TextRenderer* amount, const Engine::Ref<Engine::TextRenderer>& label,
                      bool boosted, float multiplier);
};

}  // namespace Interface
