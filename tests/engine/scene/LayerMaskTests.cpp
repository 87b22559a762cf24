/*
 * Checks the mapping between layer names and indices, and the masks built from them, in which
 * layer n is bit n.
 */
#include "engine/scene/LayerMask.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LayerMask, NamesLayersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore CastRay"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("City"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Locations"), 12);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(11), "StageScrollIgnore");
    // The unknown name adds no bit: 8 and 10 give 0x500.
    EXPECT_EQ(LayerMask::GetMask({"City", "Field", "Nope"}), (1u << 8) | (1u << 10));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
    // Index 32 is past the last layer, so even the full mask must answer no.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, 32));
}

}  // namespace
}  // namespace Engine
