#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The particle and floating-amount effects.
class ParticleModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "ParticleModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
