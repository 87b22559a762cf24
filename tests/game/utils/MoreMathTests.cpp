/*
 * Lerp must hold t within 0 to 1: t = 2 gives 20, not 30.
 */
#include "game/utils/MoreMath.h"

#include <gtest/gtest.h>

namespace Utils {
namespace {

TEST(MoreMath, LerpClampsT) {
    EXPECT_DOUBLE_EQ(MoreMath::Lerp(10, 20, 0.5), 15);
    EXPECT_DOUBLE_EQ(MoreMath::Lerp(10, 20, -1), 10);
    EXPECT_DOUBLE_EQ(MoreMath::Lerp(10, 20, 2), 20);
    EXPECT_DOUBLE_EQ(MoreMath::Lerp(20, 10, 0.25), 17.5);
}

}  // namespace
}  // namespace Utils
