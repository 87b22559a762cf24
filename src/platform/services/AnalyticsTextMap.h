#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// The text values of an attribution or social event, in the order the game wrote them.
using AnalyticsTextMap = std::vector<std::pair<std::string, std::string>>;

}  // namespace Platform
