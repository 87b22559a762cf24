/*
 * A pair counts as null only when key and value both equal their type's default, so {0, 2.0} and
 * {1, 0.0} are real entries.
 */
#include "game/utils/KeyValuePairExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Utils::Extensions {
namespace {

TEST(KeyValuePairExtensions, OnlyTheEmptyPairIsNull) {
    EXPECT_TRUE(KeyValuePairExtensions::IsNull(std::pair<int, double>{}));
    EXPECT_TRUE(KeyValuePairExtensions::IsNull(std::pair<std::string, double>{"", 0.0}));
    EXPECT_FALSE(KeyValuePairExtensions::IsNull(std::pair<int, double>{1, 0.0}));
    EXPECT_FALSE(KeyValuePairExtensions::IsNull(std::pair<int, double>{0, 2.0}));
    EXPECT_FALSE(KeyValuePairExtensions::IsNull(std::pair<std::string, double>{"x2", 0.0}));
}

}  // namespace
}  // namespace Utils::Extensions
