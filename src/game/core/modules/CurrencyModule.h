#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The diamonds and the holder of the coins and dollars.
class CurrencyModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "CurrencyModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
