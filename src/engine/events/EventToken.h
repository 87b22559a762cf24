#pragma once

#include <cstdint>

namespace Engine {

// Names one handler of one event so that it can be removed later.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

}  // namespace Engine
