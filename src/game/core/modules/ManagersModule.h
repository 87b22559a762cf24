#pragma once

namespace Core::Modules {

// The managers' art and type tables.
class ManagersModule {
public:
    static constexpr const char* kModuleName = "ManagersModule";
};

}  // namespace Core::Modules
