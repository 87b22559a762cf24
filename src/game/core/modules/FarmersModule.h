#pragma once

namespace Core::Modules {

// The catalogue of manager characters and the ones already claimed.
class FarmersModule {
public:
    static constexpr const char* kModuleName = "FarmersModule";
};

}  // namespace Core::Modules
