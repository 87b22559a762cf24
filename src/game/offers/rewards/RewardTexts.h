#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"

namespace Interface::ConfigurableComponents::Rewards {

// The small writing rules the reward kinds share: a sprite picked by colour key, null-safe texts, and the
// place of an amount in the texts that count it up.
class RewardTexts {
public:
    // Leaves the sprite as it is when the colour has no entry.
    static void SetSprite(const Engine::Ref<Engine::SpriteRenderer>& renderer,
                          const std::unordered_map<std::string, std::string>& byColor,
                          const std::optional<std::string>& color);
    static void SetText(const Engine::Ref<Engine::TextRenderer>& text, std::string value);
    // Every occurrence of placeholder replaced.
    static std::string Replace(std::string text, const std::string& placeholder, const std::string& value);
};

}  // namespace Interface::ConfigurableComponents::Rewards
