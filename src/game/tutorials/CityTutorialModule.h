#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The city tutorial and its unlock gate.
class CityTutorialModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "CityTutorialModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
