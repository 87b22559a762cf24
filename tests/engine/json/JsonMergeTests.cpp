/*
 * Runs MergeOver on a table of base and patch texts and compares the resulting text. Objects merge
 * key by key, other values replace what was there, and null members of an object patch are
 * dropped.
 */
#include "engine/json/JsonMerge.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(JsonMerge, LaysThePatchOverTheBase) {
    struct Case {
        const char* what;
        const char* base;
        const char* patch;
        const char* merged;
    };
    const Case cases[] = {
        {"nested objects merge key by key", R"({"a":{"x":1,"y":{"p":1,"q":2}},"b":3})",
         R"({"a":{"y":{"q":20,"r":30}}})", R"({"a":{"x":1,"y":{"p":1,"q":20,"r":30}},"b":3})"},
        {"arrays are replaced", R"({"list":[1,2,3]})", R"({"list":[9]})", R"({"list":[9]})"},
        {"an empty array replaces too", R"({"list":[1,2]})", R"({"list":[]})", R"({"list":[]})"},
        {"arrays of objects are not merged", R"({"l":[{"a":1,"b":2}]})", R"({"l":[{"a":3}]})",
         R"({"l":[{"a":3}]})"},
        {"nulls are ignored, never deleting", R"({"a":1,"b":{"c":2}})",
         R"({"a":null,"b":{"c":null},"d":null})", R"({"a":1,"b":{"c":2}})"},
        {"new keys go to the end, old keys keep their place", R"({"b":1,"a":2})", R"({"z":3,"a":4,"c":5})",
         R"({"b":1,"a":4,"z":3,"c":5})"},
        {"a scalar replaces an object", R"({"a":{"x":1}})", R"({"a":5})", R"({"a":5})"},
        {"an object replaces a scalar, without its nulls", R"({"a":5})", R"({"a":{"x":1,"n":null}})",
         R"({"a":{"x":1}})"},
        {"scalars change type", R"({"a":"s","b":1})", R"({"a":true,"b":2.5})", R"({"a":true,"b":2.5})"},
        {"a null patch changes nothing", R"({"a":1})", "null", R"({"a":1})"},
        {"a root array replaces the root", R"({"a":1})", "[1]", "[1]"},
        {"an object patch over a null base", "null", R"({"a":{"b":null,"c":1}})", R"({"a":{"c":1}})"},
        {"nulls inside a replacing array stay", R"({"l":[1]})", R"({"l":[null,2]})", R"({"l":[null,2]})"},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure, since all cases share the same check.
        SCOPED_TRACE(c.what);
        // The parse result is dereferenced without a check, so every text in the table must be
        // valid JSON. The base is a separate variable because the merge changes it in place.
        Json base = *TryParse(c.base);
        MergeOver(base, *TryParse(c.patch));
        // Comparing text makes key order count too: b, a patched with z, a, c must give b, a, z,
        // c.
        EXPECT_EQ(ToText(base), c.merged);
    }
}

}  // namespace
}  // namespace Engine
