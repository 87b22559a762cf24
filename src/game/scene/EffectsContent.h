#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace Scenes {

// How the pooled effects look, read from content/effects.json: the particle bursts (tap, seeds, water),
// the floating amounts of coins and diamonds, the vegetable pop-up over a crate and the currency flights.
struct EffectsContent {
    struct Burst {
        std::string sprite = "particle_dot";
        Engine::Color color = Engine::Color::White();
        int count = 8;
        float size = 0.3f;
        float distance = 1.0f;
        // Seconds the particle system plays.
        float duration = 0.5f;
        std::string sortingLayer = "GlobalEffects";
    };
    struct FloatingText {
        // The set the text's <sprite=0> icon comes from.
        std::string spriteSet;
        float fontSize = 0.6f;
        float rise = 1.5f;
        float duration = 1.5f;
        std::string sortingLayer = "TopUI";
    };
    struct VegetablePopUp {
        float iconSize = 0.7f;
        float fontSize = 0.45f;
        float rise = 1.2f;
        float duration = 1.4f;
        std::string sortingLayer = "TopUI";
    };

    // A flight of currency sprites to a HUD counter; the tick plays while they fly.
    struct CurrencyFlight {
        std::string sprite;
        float size = 0.6f;
        std::string tickClip = "currency_tick";
        std::string sortingLayer = "TopUI";
    };

    // The glow under a manager badge while its booster runs, by the name the config's booster effects use.
    struct BoosterAura {
        std::string sprite;
        float size = 2.0f;
        std::string sortingLayer = "Characters";
    };

    static constexpr std::string_view kFileName = "effects.json";

    Burst tapEffect;
    Burst seedPlantParticle;
    Burst seedFlowerParticle;
    Burst waterParticle;
    FloatingText coinsParticle{"coins"};
    FloatingText diamondsParticle{"diamonds"};
    FloatingText dollarsParticle{"dollars", 0.7f};
    VegetablePopUp vegetableParticle;
    CurrencyFlight coinsEffect{"effect_coin"};
    CurrencyFlight dollarsEffect{"effect_dollar"};
    CurrencyFlight diamondsEffect{"effect_diamond"};
    CurrencyFlight boxEffect{"effect_coin"};
    std::vector<std::pair<std::string, BoosterAura>> boosterEffects;

    // Every sprite name the effects draw, for the content checks.
    std::vector<std::string> SpriteNames() const;

    // A missing key keeps its value above; a missing or malformed file, an unknown effect or a bad value is
    // reported in errors ("file: problem", with line and column for a parse error).
    static EffectsContent Load(const std::filesystem::path& folder, std::vector<std::string>& errors);
    static EffectsContent Parse(std::string_view text, const std::string& sourceName,
                                std::vector<std::string>& errors);
};

}  // namespace Scenes
