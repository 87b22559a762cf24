#pragma once

#include <cstdint>

namespace Engine {

// Which clock a timed wait counts: game time (follows the time scale) or real time.
enum class TimeKind : std::uint8_t { Scaled, Real };

}  // namespace Engine
