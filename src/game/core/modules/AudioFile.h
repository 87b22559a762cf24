#pragma once

#include <string>

namespace Core::Modules {

// One sound of the audio asset: the clip's name and how loud it plays relative to its source.
struct AudioFile {
    std::string clip;
    float volumeMultiplier = 0.5f;
};

}  // namespace Core::Modules
