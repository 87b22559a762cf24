#pragma once

#include <cstdint>

namespace SDK {

// Where the current video's notices have brought it: the reward came, the show failed, or the close came
// before either.
enum class RewardedState : std::uint8_t { Unknown = 0, Success = 1, Failed = 2, ClosedFirst = 3 };

}  // namespace SDK
