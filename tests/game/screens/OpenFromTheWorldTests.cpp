/*
 * Opens field 0 through OpenField and checks that the field screen is visible, bound to that
 * field, and heads it with a number counted from one.
 */
#include <gtest/gtest.h>

#include "game/core/economy/UpgradeMethod.h"
#include "game/screens/ScreensGame.h"

namespace ScreensTests {
namespace {

using Core::Economy::UpgradeMethod;

using OpenFromTheWorldTest = ScreensGame;

TEST_F(OpenFromTheWorldTest, AFieldsButtonOpensItsFieldOnTheScreen) {
    OpenField(0);
    auto& screen = FieldScreen();
    EXPECT_TRUE(screen.IsVisible());
    EXPECT_EQ(screen.CurrentField(), &Field(0));
    EXPECT_EQ(Text(screen.header), "1. Carrot - Level: 1");
}

}  // namespace
}  // namespace ScreensTests
