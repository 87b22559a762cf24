#pragma once

namespace Core::Modules {

// The vegetable catalogue.
class VegetableModule {
public:
    static constexpr const char* kModuleName = "VegetableModule";
};

}  // namespace Core::Modules
