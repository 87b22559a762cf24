/*
 * Merges one JSON tree into another in place, recursing through nested objects.
 */
#include "engine/json/JsonMerge.h"

namespace Engine {

void MergeOver(Json& base, const Json& patch) {
    if (patch.is_null()) {
        return;
    }
    if (!patch.is_object()) {
        base = patch;
        return;
    }
    if (!base.is_object()) {
        base = Json::object();
    }
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().is_null()) {
            continue;
        }
        auto found = base.find(it.key());
        if (found == base.end()) {
            // The null placeholder is filled by the recursive call, so a new object is copied
            // without its nested nulls.
            found = base.emplace(it.key(), nullptr).first;
        }
        MergeOver(found.value(), it.value());
    }
}

}  // namespace Engine
