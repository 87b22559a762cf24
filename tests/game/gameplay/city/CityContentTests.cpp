/*
 * Compares the shipped city content with the farm locations, the balance tables and the sprite
 * descriptions, so that changing one without the others fails a test. The first test uses the city
 * and economy as the running game loaded them. The second reads two JSON files itself and walks
 * the whole city tree for sprite names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Location.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/gameplay/city/CityGame.h"

namespace CityTests {
namespace {

using Json = nlohmann::ordered_json;

// A file that cannot be opened gives the parser no input, and the exception it throws fails the
// test.
Json ReadContent(const std::string& name) {
    std::ifstream in(std::string(QUILLO_CONTENT_DIR) + "/" + name);
    return Json::parse(in);
}

using CityContentTest = CityGame;

TEST_F(CityContentTest, EveryVegetableIsSoldByExactlyOneShopAndTheCityFitsItsPriceLists) {
    const auto& kinds = City().availableBuildings;
    ASSERT_EQ(kinds.size(), 15u);
    std::set<std::string> keys;
    // A multiset keeps duplicates, so a vegetable sold by two shops counts 2 and fails the check
    // below; a set would hide it.
    std::multiset<std::string> sold;
    for (const auto& kind : kinds) {
        EXPECT_TRUE(keys.insert(kind.i2Key).second) << kind.i2Key;
        EXPECT_EQ(kind.products.size(), 4u) << kind.i2Key;
        EXPECT_EQ(kind.looks.size(), 4u) << kind.i2Key;
        EXPECT_TRUE(static_cast<bool>(kind.nodeTemplate));
        for (const auto& product : kind.products) {
            sold.insert(product.vegetable);
        }
    }
    std::size_t grown = 0;
    for (const auto& location : Core::Game::Locations()) {
        for (const auto& field : location->fields) {
            EXPECT_EQ(sold.count(field.vegetable), 1u) << field.vegetable;
            ++grown;
        }
    }
    // Each field's vegetable was found once above, so the totals are compared for the other
    // direction: a product that no field grows would make sold the larger.
    EXPECT_EQ(sold.size(), grown);
    // The first shop sells the first location's first four vegetables.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kinds.front().products[i].vegetable, Core::Game::Locations().front()->fields[i].vegetable);
    }
    const auto& economy = Core::Game::Economy();
    // The tables are looked up by index, so they may be longer than the lists of kinds and slots
    // but not shorter.
    EXPECT_LE(kinds.size(), economy.ShopsBuildPrices().size());
    EXPECT_LE(kinds.size(), economy.Shops().size());
    EXPECT_LE(kinds.size(), economy.CityGatingParameters().size());
    EXPECT_LE(City().slots.size(), economy.BulldozerPrices().size());
    EXPECT_EQ(City().slots.size(), 15u);
}

TEST_F(CityContentTest, EverySpriteTheCityNamesIsDescribed) {
    const Json sprites = ReadContent("sprites.json");
    const Json city = ReadContent("city.json");
    std::set<std::string> names;
    // A std::function, because the lambda calls itself by name for nested nodes.
    const std::function<void(const Json&)> collect = [&](const Json& node) {
        if (node.is_object()) {
            for (const auto& [key, value] : node.items()) {
                // Only a string counts as a name. One of these keys that holds an object or array
                // is searched further instead, so names nested inside it are found too.
                if ((key == "sprite" || key == "track" || key == "fill" || key == "lockedProductIcon") &&
                    value.is_string()) {
                    names.insert(value.get<std::string>());
                } else {
                    collect(value);
                }
            }
        } else if (node.is_array()) {
            for (const auto& value : node) {
                collect(value);
            }
        }
    };
    collect(city);
    for (const std::string& name : names) {
        EXPECT_TRUE(sprites.contains(name)) << name;
    }
}

}  // namespace
}  // namespace CityTests
