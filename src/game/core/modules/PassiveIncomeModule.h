#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// What a location earns while the player is away.
class PassiveIncomeModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "PassiveIncomeModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
