/*
 * Checks the lookup rules of three catalogue modules, filled by hand so that the expected results
 * follow from the few entries a test sets. Vegetables are found by name, farmers by name or by a
 * draw from those not yet claimed, and prestige stars by index. The modules are built directly,
 * with no running app, so a draw has to be handed its random source. The list of claimed farmers
 * goes through the save in the fixture's folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random/SeededRandom.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/core/modules/VegetableModule.h"

namespace Core::Modules {
namespace {

struct CataloguesTest : ::testing::Test {
    GameTests::GameTestFolder folder;

    static Gameplay::Farm::ManagerCharacter Character(std::string name) {
        Gameplay::Farm::ManagerCharacter character;
        character.name = std::move(name);
        return character;
    }
    static std::vector<std::string> Names(const std::vector<Gameplay::Farm::ManagerCharacter>& characters) {
        std::vector<std::string> names;
        for (const auto& character : characters) {
            names.push_back(character.name);
        }
        return names;
    }
};

TEST_F(CataloguesTest, VegetableLookupsTakeTheFirstEntryOfTheName) {
    VegetableModule module;
    // The two entries share a name but differ in the fields checked below, so a lookup that took
    // the last match would return "other_icon" or "other_box" instead.
    module.vegetables = {
        {"carrot", "vegetable_carrot", "carrot_icon", "carrot_box", "sprout", "carrot", "carrot_big"},
        {"carrot", "second_key", "other_icon", "other_box", "", "", "other_big"}};
    Game::Localization().LoadTable("en", {{"vegetable_carrot", "Carrot"}});

    EXPECT_EQ(module.GetVegetableIcon("carrot", false), "carrot_icon");
    EXPECT_EQ(module.GetVegetableIcon("carrot", true), "carrot_box");
    EXPECT_EQ(module.GetUnlockIcon("carrot"), "carrot_big");
    EXPECT_EQ(module.GetVegetableSprites("carrot"), &module.vegetables[0]);
    EXPECT_EQ(module.GetVegetableLocalizeName("carrot"), "Carrot");

    // An unknown name yields an empty string or null, except for the localized name, which throws;
    // callers have to handle the two styles differently.
    EXPECT_EQ(module.GetVegetableIcon("kiwi", true), "");
    EXPECT_EQ(module.GetUnlockIcon("kiwi"), "");
    EXPECT_EQ(module.GetVegetableSprites("kiwi"), nullptr);
    EXPECT_THROW(module.GetVegetableLocalizeName("kiwi"), std::out_of_range);
    EXPECT_EQ(VegetableDetails{}.i2Key, "i2_key");
}

TEST_F(CataloguesTest, ClaimedFarmersPersistInOrder) {
    FarmersModule module;
    module.farmers = {Character("ada"), Character("bruno")};
    EXPECT_TRUE(module.ClaimedFarmers().empty());
    module.AddToClaimedFarmers("bruno");
    module.AddToClaimedFarmers("ada");
    SaveModule::SyncMemoryFile();
    folder.Reopen();
    // The order is that of claiming: bruno was claimed first, although ada comes first in the
    // catalogue.
    EXPECT_EQ(module.ClaimedFarmers(), (std::vector<std::string>{"bruno", "ada"}));
    EXPECT_EQ(module.GetCharacterDetails("ada"), &module.farmers[0]);
    EXPECT_EQ(module.GetCharacterDetails("zoe"), nullptr);
}

TEST_F(CataloguesTest, UniqueFarmersAreAllOrNothingAndShuffledFromTheSeed) {
    FarmersModule module;
    for (int i = 0; i < 10; ++i) {
        module.farmers.push_back(Character("farmer" + std::to_string(i)));
    }
    for (int i = 0; i < 8; ++i) {
        module.AddToClaimedFarmers("farmer" + std::to_string(i));
    }
    Engine::SeededRandom random(7);
    // Ten farmers less eight claimed leaves two, so a request for three returns none rather than a
    // short list.
    EXPECT_TRUE(module.GetUniqueFarmers(3, random).empty());

    // Both orders come up over a few seeded draws, and every draw is exactly the two unclaimed ones.
    std::set<std::vector<std::string>> orders;
    for (int draw = 0; draw < 16; ++draw) {
        std::vector<std::string> names = Names(module.GetUniqueFarmers(2, random));
        ASSERT_EQ(names.size(), 2u);
        // Stored before the sort, which works in place and would make both orders look alike.
        orders.insert(names);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"farmer8", "farmer9"}));
    }
    EXPECT_EQ(orders.size(), 2u);

    Engine::SeededRandom first(42);
    Engine::SeededRandom again(42);
    EXPECT_EQ(Names(module.GetUniqueFarmers(1, first)), Names(module.GetUniqueFarmers(1, again)));
    EXPECT_THROW(module.GetUniqueFarmers(1), std::logic_error);  // no app: no random source
}

TEST_F(CataloguesTest, PrestigeStarsByNumberAndNoneOutside) {
    ConfigModule config;
    config.prestigeStars = {"star_0", "star_1", "star_2", "star_3", "star_4"};
    EXPECT_EQ(config.GetStarForPrestige(0), "star_0");
    EXPECT_EQ(config.GetStarForPrestige(4), "star_4");
    EXPECT_THROW(config.GetStarForPrestige(5), std::out_of_range);
    // With five stars the valid indices are 0 to 4; a negative one has to throw as well.
    EXPECT_THROW(config.GetStarForPrestige(-1), std::out_of_range);
}

}  // namespace
}  // namespace Core::Modules
