#pragma once

#include <vector>

namespace Core::Economy::Configuration {

// Threshold levels read from a comma list: each level once, in the order first written.
using LevelSet = std::vector<int>;

}  // namespace Core::Economy::Configuration
