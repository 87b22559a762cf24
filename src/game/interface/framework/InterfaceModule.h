#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The registry of screens and the stack of open ones.
class InterfaceModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "InterfaceModule";

    void Initialize() override {}

    // Whether the locations map is shown; no map screen exists yet, so it never is.
    virtual bool IsLocationsMapOpened() const { return false; }
};

}  // namespace Core::Modules
