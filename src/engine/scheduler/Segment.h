#pragma once

#include <cstdint>

namespace Engine {

// Which pass of the frame advances a routine: Update every frame, Slow ten times a second.
enum class Segment : std::uint8_t { Update, Slow };

}  // namespace Engine
