#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// Music, sound effects and the player's sound switches.
class AudioModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "AudioModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
