#pragma once

#include <string_view>
#include <vector>

namespace Platform::Sdl {

// Makes the desktop's stand-in sounds: a small bank of short tones and noises, one picked per clip name.
class SoundSynth {
public:
    static constexpr int kRecipes = 8;

    struct Choice {
        int recipe = 0;
        // Playback rate: the same recipe sounds a little different for different clips.
        float pitch = 1.0f;
    };

    // Mono samples in [-1, 1].
    static std::vector<float> Make(int recipe, int sampleRate);
    // Stable for a name across runs.
    static Choice Pick(std::string_view clip);
};

}  // namespace Platform::Sdl
