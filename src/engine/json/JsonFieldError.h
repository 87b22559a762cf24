#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// A JSON field that is present but cannot become the value the code asked for.
class JsonFieldError : public std::runtime_error {
public:
    JsonFieldError(std::string key, const std::string& problem)
        : std::runtime_error("JSON field \"" + key + "\": " + problem), _key(std::move(key)) {}

    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

}  // namespace Engine
