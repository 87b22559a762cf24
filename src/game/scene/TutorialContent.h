#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace Scenes {

// How the tutorials look, read from content/tutorial.json: the arrow that points at the next thing to tap.
struct TutorialContent {
    struct Arrow {
        std::string sprite = "tutorial_arrow";
        // World units at scale 1; the tip sits at the bottom edge.
        Engine::Vector2 size{0.8f, 1.0f};
        // World arrows: above the farm's crates, cartons and characters, under the interface.
        std::string sortingLayer = "Characters";
        int sortingOrder = 100;
        float bobDistance = 0.18f;
        float bobPeriod = 0.9f;
    };

    static constexpr std::string_view kFileName = "tutorial.json";

    Arrow arrow;

    // A missing key keeps its value above; a missing or malformed file or a bad value is reported in errors
    // ("file: problem").
    static TutorialContent Load(const std::filesystem::path& folder, std::vector<std::string>& errors);
    static TutorialContent Parse(std::string_view text, const std::string& sourceName,
                                 std::vector<std::string>& errors);
};

}  // namespace Scenes
