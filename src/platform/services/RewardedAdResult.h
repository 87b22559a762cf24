#pragma once

#include <cstdint>

namespace Platform {

// How a rewarded video ended: watched until the network granted its reward, or closed before that.
enum class RewardedAdResult : std::uint8_t { Rewarded, Closed };

}  // namespace Platform
