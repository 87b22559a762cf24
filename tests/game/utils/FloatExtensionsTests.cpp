/*
 * Minutes held in a float must format like the double version, but with the digits of a float.
 */
#include "game/utils/FloatExtensions.h"

#include <gtest/gtest.h>

namespace Utils::Extensions {
namespace {

TEST(FloatExtensions, FormatMinutesTable) {
    struct Case {
        float minutes;
        bool japanese;
        const char* expected;
    };
    // 90 / 60 gives 1.5 hours and 2880 / 1440 gives 2 days; the day unit stays \"d\" in Japanese.
    const Case cases[] =
        {
            {20.0f, false, "20m"},         {90.0f, false, "1.5h"},
            {100.0f, false, "1.6666666h"},  // float's own shortest digits, not double's
            {2880.0f, false, "2d"},        {30.0f, true, "30分"},
            {90.0f, true, "1.5時間"},      {2880.0f, true, "2d"},
        };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatExtensions::FormatMinutes(c.minutes, c.japanese), c.expected)
            << c.minutes << (c.japanese ? " ja" : "");
    }
}

}  // namespace
}  // namespace Utils::Extensions
