#pragma once

namespace Core::Modules {

// General constants of the game's content.
class ConfigModule {
public:
    static constexpr const char* kModuleName = "ConfigModule";
};

}  // namespace Core::Modules
