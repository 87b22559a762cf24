/*
 * Pins the sorting layers' numbers, which grow from the bottom of the picture to the top.
 */
#include "engine/scene/SortingLayer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SortingLayer, OrdersBottomToTop) {
    EXPECT_EQ(SortingLayer::Order("Default"), 0);
    EXPECT_EQ(SortingLayer::Order("Background"), 1);
    EXPECT_EQ(SortingLayer::Order("MapUI"), 7);
    EXPECT_EQ(SortingLayer::Order("GlobalEffects"), 10);
    // Falls back to Default's number; only Find tells an unknown name apart.
    EXPECT_EQ(SortingLayer::Order("Unknown"), 0);
    EXPECT_EQ(SortingLayer::Find("Unknown"), -1);
    EXPECT_EQ(SortingLayer::Name(4), "Conveyors");
}

}  // namespace
}  // namespace Engine
