#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// What a location earns while the player is away.
class PassiveIncomeModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "PassiveIncomeModule";
    static constexpr const char* kLocationDateKey = "location_date";

    void Initialize() override {}

    // Marks now as the time the player left the current location; offline income counts from it.
    void SaveLocationDate();
};

}  // namespace Core::Modules
