#pragma once

#include <string>
#include <string_view>

namespace Core::Economy::Configuration {

// Where the balance tables read their remote texts: the live remote values in the game, fixtures in tests.
class IBalanceTexts {
public:
    virtual ~IBalanceTexts() = default;

    // The key's current text: fetched, saved from an earlier fetch, or the compiled default.
    virtual std::string Current(std::string_view key) const = 0;
    // The key's compiled default: what a table falls back to when its current text is unusable.
    virtual std::string Default(std::string_view key) const = 0;
};

}  // namespace Core::Economy::Configuration
