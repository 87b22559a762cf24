/*
 * Duration formatters called without a language flag must take their units from the language last
 * given to SetCurrentLanguage. One test switches through three languages and formats much the same
 * values after each switch.
 */
#include <gtest/gtest.h>

#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/utils/DoubleExtensions.h"
#include "game/utils/FloatExtensions.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Utils::Extensions {
namespace {

using Engine::TimeSpan;

// The duration texts without a language argument follow the player's saved language.
TEST(CurrentLanguageFormat, DurationTextsFollowThePlayersLanguage) {
    GameTests::GameTestFolder folder;
    const TimeSpan span = TimeSpan::FromHours(2) + TimeSpan::FromMinutes(5);
    Core::Game::SetCurrentLanguage("en");
    EXPECT_EQ(TimeSpanExtensions::ToGameFormat(span, true), "2h 5m");
    // The full form keeps the zero seconds that the compact form leaves out.
    EXPECT_EQ(TimeSpanExtensions::ToGameFormat(span, false), "2h 5m 0s");
    EXPECT_EQ(DoubleExtensions::FormatMinutes(30.0), "30m");
    EXPECT_EQ(FloatExtensions::FormatMinutes(90.0f), "1.5h");

    Core::Game::SetCurrentLanguage("ja");
    EXPECT_EQ(TimeSpanExtensions::ToGameFormat(span, true), "2時間 5分");
    EXPECT_EQ(TimeSpanExtensions::ToGameFormat(TimeSpan::FromSeconds(45), true), "45秒");
    EXPECT_EQ(DoubleExtensions::FormatMinutes(30.0), "30分");
    EXPECT_EQ(FloatExtensions::FormatMinutes(90.0f), "1.5時間");
    // 2880 minutes are two days, and this formatter writes days as \"d\" in Japanese too, unlike
    // hours and minutes.
    EXPECT_EQ(DoubleExtensions::FormatMinutes(2880.0), "2d");

    // "ja" exactly: a regional code is another language.
    Core::Game::SetCurrentLanguage("ja-JP");
    EXPECT_EQ(DoubleExtensions::FormatMinutes(30.0), "30m");
}

}  // namespace
}  // namespace Utils::Extensions
