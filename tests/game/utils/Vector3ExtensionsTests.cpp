/*
 * Checks that With replaces the passed components alone and tells an omitted one from a zero: {1,
 * 2, 3} with y 0 gives {1, 0, 3}.
 */
#include "game/utils/Vector3Extensions.h"

#include <gtest/gtest.h>

namespace Utils::Extensions {
namespace {

using Engine::Vector3;

TEST(Vector3Extensions, WithReplacesOnlyTheGivenComponents) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(Vector3Extensions::With(v), v);
    EXPECT_EQ(Vector3Extensions::With(v, {}, 0.0f), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3Extensions::With(v, 7.0f, {}, -1.0f), Vector3(7, 2, -1));
    EXPECT_EQ(Vector3Extensions::With(v, 4.0f, 5.0f, 6.0f), Vector3(4, 5, 6));
}

}  // namespace
}  // namespace Utils::Extensions
