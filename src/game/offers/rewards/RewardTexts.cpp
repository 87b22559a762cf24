/*
 * Small stateless helpers that write sprites and texts, doing nothing when the target renderer is
 * gone.
 */
#include "game/offers/rewards/RewardTexts.h"

#include <utility>

namespace Interface::ConfigurableComponents::Rewards {

void RewardTexts::SetSprite(const Engine::Ref<Engine::SpriteRenderer>& renderer,
                            const std::unordered_map<std::string, std::string>& byColor,
                            const std::optional<std::string>& color) {
    Engine::SpriteRenderer* found = renderer.Get();
    if (found == nullptr) {
        return;
    }
    // A missing colour is looked up under the empty key, so a map may hold a default sprite there.
    const auto entry = byColor.find(color.value_or(std::string()));
    if (entry != byColor.end()) {
        found->sprite = entry->second;
    }
}

void RewardTexts::SetText(const Engine::Ref<Engine::TextRenderer>& text, std::string value) {
    if (Engine::TextRenderer* found = text.Get()) {
        found->text = std::move(value);
    }
}

std::string RewardTexts::Replace(std::string text, const std::string& placeholder, const std::string& value) {
    // An empty placeholder matches at every position, so the loop below would not end properly.
    if (placeholder.empty()) {
        return text;
    }
    // The search resumes after the inserted value, so a value containing the placeholder cannot
    // loop forever: replacing X by XX in aXbX gives aXXbX, then resumes at 3 and ends with aXXbXX.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

}  // namespace Interface::ConfigurableComponents::Rewards
