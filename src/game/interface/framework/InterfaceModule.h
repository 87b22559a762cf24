#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The registry of screens and the stack of open ones.
class InterfaceModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "InterfaceModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
