#pragma once

#include <string>

namespace Headless {

// One clip an audio source asked to play.
struct PlayedSound {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool oneShot = false;
    // Tells sources apart; never dereferenced, and meaningless once the source is gone.
    const void* source = nullptr;
};

}  // namespace Headless
