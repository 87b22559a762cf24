#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// Timed income boosters, the ad boost and the porters booster.
class BoostersModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "BoostersModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
