#pragma once

#include "engine/json/OrderedMap.h"

namespace Core::Economy::Configuration {

// Brackets by the level they start at, in document order: the first entry supplies the starting rates,
// whatever its key.
template <class T>
using BracketTable = Engine::OrderedMap<int, T>;

}  // namespace Core::Economy::Configuration
