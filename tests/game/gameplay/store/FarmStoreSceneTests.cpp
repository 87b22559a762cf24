/*
 * Builds the store scene from its content file and checks that the farm, loader, belt and truck
 * road are in place, that the loader feeds this belt, and that the sprite names found in the
 * file's nested objects exist in the sprite table.
 */
#include "game/scene/FarmStoreScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gameplay/store/StoreGame.h"

namespace StoreTests {
namespace {

using Json = nlohmann::ordered_json;

Json Read(const char* name) {
    // If the file cannot be opened the stream is empty and parse throws, so a missing file fails
    // the test.
    std::ifstream in(std::string(QUILLO_CONTENT_DIR) + "/" + name);
    return Json::parse(in);
}

// Every value under a key that names a sprite ("sprite", "boxSprite", ...).
void ExpectSprites(const Json& node, const Json& sprites) {
    for (auto it = node.begin(); node.is_object() && it != node.end(); ++it) {
        const std::string& key = it.key();
        // The match is case-sensitive: "sprite" and "boxSprite" count, "spriteName" does not.
        // Values that are not strings are not taken for names.
        if (it->is_string() && (key == "sprite" || key.ends_with("Sprite"))) {
            EXPECT_TRUE(sprites.contains(it->get<std::string>())) << key << ": " << it->get<std::string>();
        }
        ExpectSprites(*it, sprites);
    }
}

using FarmStoreSceneTest = StoreGame;

TEST_F(FarmStoreSceneTest, TheTopOfTheFarmIsBuiltFromItsContentWithKnownSprites) {
    EXPECT_FALSE(game.Platform().HasLogLine("farm_store.json"));
    const auto& references = *Core::Game::References();
    for (const auto* node : {&references.farm, &references.cartonsSpawn, &references.boxConveyor,
                             &references.farmTrucksManager}) {
        EXPECT_NE(node->Get(), nullptr);
    }
    EXPECT_EQ(Loader().Conveyor(), &Belt());
    ExpectSprites(Read("farm_store.json"), Read("sprites.json"));
    // The trucks wear the location's art.
    ASSERT_FALSE(Road().Trucks().empty());
    EXPECT_EQ(Road().Trucks().front()->spriteRenderer->sprite, Core::Game::GetCurrentLocation().truck);
}

}  // namespace
}  // namespace StoreTests
