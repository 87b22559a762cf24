#pragma once

#include "engine/json/Json.h"

namespace Engine {

// Lays patch over base: objects merge key by key (new keys go to the end, existing ones keep their place),
// arrays and scalars replace, and a null in the patch is ignored rather than deleting (unlike RFC 7386).
void MergeOver(Json& base, const Json& patch);

}  // namespace Engine
