#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The object pools of gameplay and effect objects.
class PoolModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "PoolModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
