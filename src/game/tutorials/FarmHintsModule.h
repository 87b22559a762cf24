/*
 * A module with a name and an empty Initialize, so initializing it changes nothing.
 */
#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The carton hints.
class FarmHintsModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "FarmHintsModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
