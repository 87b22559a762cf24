#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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

    // The hand that slides over the first field's grown vegetables until the first harvest.
    struct SwipeHand {
        std::string sprite = "tutorial_swipe_hand";
        Engine::Vector2 size{1.0f, 1.0f};
        // From the first field's centre, in its local units.
        Engine::Vector2 offset{0.0f, 0.0f};
        // How far it slides, left to right, and how long one slide takes.
        float travel = 4.0f;
        float period = 1.4f;
        std::string sortingLayer = "Characters";
        int sortingOrder = 110;
    };

    // The farm tutorial's look: where its arrows stand on their targets, by place name, and the tractor's
    // drop-in.
    struct Farm {
        std::map<std::string, Engine::Vector3> arrowPlaces;
        SwipeHand swipeHand;
        float tractorDropHeight = 7.25f;
        float tractorDropSeconds = 2.0f;
    };

    static constexpr std::string_view kFileName = "tutorial.json";

    Arrow arrow;
    Farm farm;

    // A missing key keeps its value above; a missing or malformed file or a bad value is reported in errors
    // ("file: problem").
    static TutorialContent Load(const std::filesystem::path& folder, std::vector<std::string>& errors);
    static TutorialContent Parse(std::string_view text, const std::string& sourceName,
                                 std::vector<std::string>& errors);
};

}  // namespace Scenes
