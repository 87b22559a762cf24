#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// Haptic pulses under the player's switch.
class VibraModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "VibraModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
