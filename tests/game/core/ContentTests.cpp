/*
 * Cross-checks the content directory: names used in one JSON file have to exist in the others. The
 * fixture loads the game content through GameContent::Load and separately reads the raw sprite
 * table and both text tables, so parsed objects can be compared with the plain keys. ExpectSprite,
 * ExpectTexts and ExpectSafeId do much of the comparing and put the owner or id into the failure
 * message, which points to the entry concerned. The last test damages a copy of the directory and
 * checks how loading reports it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/scene/GameContent.h"
#include "game/scene/TutorialContent.h"

namespace Scenes {
namespace {

const std::filesystem::path kContent = QUILLO_CONTENT_DIR;

// A file that can't be opened or parsed is recorded as a failure, and an empty object is returned
// in its place so that the fixture can still be built. ASSERT can't be used here, since it needs a
// function that returns void.
Engine::Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto json = Engine::TryParse(text.str(), &error);
    EXPECT_TRUE(json.has_value()) << path << ": " << error;
    return json.value_or(Engine::Json::object());
}

// Loads the shipped content once and checks that everything it names exists.
struct ContentTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    // Declared before content because members are initialised in declaration order and Load writes
    // into this vector. gtest builds a new fixture for each TEST_F, so errors don't carry over
    // between tests.
    std::vector<std::string> errors;
    GameContent content = GameContent::Load(kContent, errors);
    Engine::Json sprites = ReadJson(kContent / "sprites.json");
    Engine::Json english = ReadJson(kContent / "localization" / "en.json");
    Engine::Json japanese = ReadJson(kContent / "localization" / "ja.json");

    void ExpectSprite(const std::string& name, const std::string& owner) const {
        EXPECT_TRUE(sprites.contains(name))
            << owner << " names the sprite \"" << name << "\" that sprites.json lacks";
    }
    void ExpectTexts(const std::string& key, const std::string& owner) const {
        // An absent key reads as an empty string, so missing and blank texts fail alike.
        EXPECT_FALSE(english.value(key, "").empty()) << owner << ": no English text for " << key;
        EXPECT_FALSE(japanese.value(key, "").empty()) << owner << ": no Japanese text for " << key;
    }
    // Save keys are built from these ids; a location prefix or the prestige word inside one would let the
    // prestige wipe take or keep the wrong keys.
    static void ExpectSafeId(const std::string& id) {
        // Save keys look like L_0field_0_level, so an id with L_ and a digit anywhere in it, such
        // as "pearL_2", is refused, while "L_x" passes.
        EXPECT_FALSE(std::regex_search(id, std::regex("L_[0-9]"))) << id;
        EXPECT_EQ(id.find("prestige"), std::string::npos) << id;
    }
};

TEST_F(ContentTest, LoadsWithoutErrors) {
    for (const std::string& error : errors) {
        ADD_FAILURE() << error;
    }
}

TEST_F(ContentTest, TheTutorialArrowLoadsAndHasItsSprite) {
    std::vector<std::string> tutorialErrors;
    const TutorialContent tutorial = TutorialContent::Load(kContent, tutorialErrors);
    // front() is evaluated only when the expectation fails, that is when the list has an entry, so
    // it isn't called on an empty vector.
    EXPECT_TRUE(tutorialErrors.empty()) << tutorialErrors.front();
    ExpectSprite(tutorial.arrow.sprite, "tutorial.json");
}

TEST_F(ContentTest, FiveLocationsOfTwelveFieldsGrowingCataloguedVegetables) {
    ASSERT_EQ(content.locations.size(), 5u);
    std::set<std::string> keys;
    for (const auto& location : content.locations) {
        const std::string& key = location->i2Key;
        EXPECT_TRUE(keys.insert(key).second) << "two locations share " << key;
        ExpectSafeId(key);
        ExpectTexts(key, key);
        for (const std::string& art :
             {location->icon, location->backgroundTop, location->backgroundGround, location->tree,
              location->truck, location->farmTopBar, location->tractorGarage, location->wholesaleBuilding}) {
            ExpectSprite(art, key);
        }
        // An ASSERT, so a location with the wrong number of fields ends the test and the locations
        // after it go unchecked.
        ASSERT_EQ(location->fields.size(), 12u) << key;
        for (const Gameplay::FieldDetails& field : location->fields) {
            EXPECT_TRUE(field.fieldType == 0 || field.fieldType == 1) << key << " " << field.vegetable;
            ExpectSprite(field.fieldSprite, key);
            // The name is the field's link to the catalogue, and null is the lookup's answer for a
            // name it doesn't know.
            EXPECT_NE(content.vegetables->GetVegetableSprites(field.vegetable), nullptr)
                << key << " grows " << field.vegetable << ", which the catalogue lacks";
        }
    }
}

TEST_F(ContentTest, EveryVegetableHasItsArtAndTexts) {
    std::set<std::string> names;
    // Without this guard an empty catalogue would pass, since the loop below would check nothing.
    ASSERT_FALSE(content.vegetables->vegetables.empty());
    for (const Core::VegetableDetails& vegetable : content.vegetables->vegetables) {
        EXPECT_TRUE(names.insert(vegetable.name).second) << "two vegetables named " << vegetable.name;
        ExpectSafeId(vegetable.name);
        ExpectTexts(vegetable.i2Key, vegetable.name);
        for (const std::string& art : {vegetable.icon, vegetable.warehouseIcon, vegetable.growingSprite,
                                       vegetable.grownSprite, vegetable.unlockIcon}) {
            ExpectSprite(art, vegetable.name);
        }
    }
}

TEST_F(ContentTest, AtLeastTwelveManagerCharactersWithArtAndNames) {
    EXPECT_GE(content.farmers->farmers.size(), 12u);
    std::set<std::string> names;
    for (const Gameplay::Farm::ManagerCharacter& character : content.farmers->farmers) {
        EXPECT_TRUE(names.insert(character.name).second) << "two characters named " << character.name;
        ExpectSafeId(character.name);
        ExpectTexts(character.i2Key, character.name);
        for (const std::string& art : {character.icon, character.head01, character.head02, character.body,
                                       character.handL, character.handR}) {
            ExpectSprite(art, character.name);
        }
    }
}

TEST_F(ContentTest, ConfigurationArtExistsAndCoversEveryPrestige) {
    const auto& config = *content.config;
    ASSERT_EQ(config.prestigeStars.size(), 5u);  // prestige 0 to 4
    for (const std::string& star : config.prestigeStars) {
        ExpectSprite(star, "prestigeStars");
    }
    ExpectSprite(config.prestigeStarPlaceholder, "prestigeStarPlaceholder");
    ExpectSprite(config.boosterIconPlaceholder, "boosterIconPlaceholder");
    ASSERT_FALSE(config.boostersIcons.empty());
    for (const auto& [colour, icon] : config.boostersIcons) {
        ExpectSprite(icon, "boostersIcons." + colour);
    }
    for (const std::string& emoji : {config.happyEmoji, config.sadEmoji, config.veryHappyEmoji}) {
        ExpectSprite(emoji, "emojis");
    }
    // The scale has to shrink without vanishing: 1.0 and 0.0 both fail.
    EXPECT_LT(config.tabletScale.x, 1.0f);
    EXPECT_GT(config.tabletScale.x, 0.0f);
}

TEST_F(ContentTest, EveryQualityHasItsManagerArtAndBoosterLooks) {
    using Gameplay::Managers::ManagerQuality;
    const auto& managers = *content.managers;
    const auto& config = *content.config;
    // The qualities are listed by hand, so one added to the enum is checked only after it is added
    // here as well.
    for (ManagerQuality quality : {ManagerQuality::Common, ManagerQuality::Rare, ManagerQuality::Legendary}) {
        for (const auto* sprites :
             {&managers.managersBackgrounds, &managers.boostersButtons, &managers.boosterWindowButtons}) {
            const std::string* sprite = Engine::Find(*sprites, quality);
            ASSERT_NE(sprite, nullptr) << static_cast<int>(quality);
            ExpectSprite(*sprite, "managers.json");
        }
        for (const auto* looks :
             {&config.boosterEffects, &config.boosterEffectsTop, &config.boosterMaterials}) {
            const std::string* look = Engine::Find(*looks, quality);
            ASSERT_NE(look, nullptr) << static_cast<int>(quality);
            // These names aren't looked up in sprites.json; they only have to be present and
            // non-empty.
            EXPECT_FALSE(look->empty());
        }
    }
    EXPECT_FALSE(config.defaultMaterial.empty());
    for (const std::string& sprite : {managers.boosterButtonBackgroundLocked, managers.disabledBoosterButton,
                                      managers.disabledWindowBoosterButton}) {
        ExpectSprite(sprite, "managers.json");
    }
}

TEST_F(ContentTest, EachManagersCollectionCarriesABoosterItsTableOffersWithAnIconForEach) {
    // No game session runs here, so the test itself sets up the remote parameters and then the
    // economy, from which the loop below takes its booster tables.
    SDK::RemoteConfig::InitializeRemoteParams();
    Core::Game::InitiateEconomy();
    const auto& managers = *content.managers;
    for (const auto& [collection, boosters] : Core::Game::Economy().ManagersBoosters()) {
        SCOPED_TRACE(collection);
        const auto* icons = Engine::Find(managers.boostersIcons, collection);
        // The walk goes from the economy to the content: a collection without icons fails, while
        // icons for a collection the economy lacks go unnoticed.
        ASSERT_NE(icons, nullptr);
        for (const auto& [type, qualities] : boosters) {
            const std::string* icon = Engine::Find(*icons, type);
            ASSERT_NE(icon, nullptr) << static_cast<int>(type);
            ExpectSprite(*icon, "boostersIcons." + collection);
        }
        for (const auto* types : {&managers.newSystemType, &managers.tutorialTypes}) {
            const auto* type = Engine::Find(*types, collection);
            ASSERT_NE(type, nullptr);
            // Both types named for the collection have to be among those its own table offers, or
            // the booster would have no entry there.
            EXPECT_NE(Engine::Find(boosters, *type), nullptr) << static_cast<int>(*type);
        }
    }
}

TEST_F(ContentTest, EverySoundTheGamePlaysHasAClip) {
    const auto& audio = *content.audio;
    for (const auto* sound :
         {&audio.loopMusic, &audio.boxClicked, &audio.slotUnlocked, &audio.vegetableCollected,
          &audio.truckDrive, &audio.farmerUnlocked, &audio.workerHired, &audio.rankUp, &audio.buttonClicked,
          &audio.currencyEffect}) {
        EXPECT_FALSE(sound->clip.empty());
        EXPECT_GT(sound->volumeMultiplier, 0.0f) << sound->clip;
        EXPECT_LE(sound->volumeMultiplier, 1.0f) << sound->clip;
    }
}

TEST_F(ContentTest, SpriteDescriptionsAreDrawable) {
    const std::set<std::string> shapes{"rect",     "roundrect", "circle", "ellipse",
                                       "triangle", "diamond",   "none"};
    // Eight upper-case hex digits after the hash: "#FF00AA80" matches, while "#ff00aa80" and the
    // shorter "#FF00AA" don't, because regex_match wants the whole string.
    const std::regex colour("#[0-9A-F]{8}");
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        const Engine::Json& sprite = it.value();
        // An absent shape reads as an empty string, which isn't in the set, so the field is
        // mandatory.
        EXPECT_TRUE(shapes.count(sprite.value("shape", ""))) << it.key();
        // A sprite without a shape is only its picture.
        if (sprite.value("shape", "") == "none") {
            EXPECT_FALSE(sprite.value("picture", "").empty()) << it.key();
        } else {
            EXPECT_TRUE(std::regex_match(sprite.value("fill", ""), colour)) << it.key();
        }
        for (const char* optional : {"outline", "labelColor", "fill2"}) {
            if (sprite.contains(optional)) {
                EXPECT_TRUE(std::regex_match(sprite.value(optional, ""), colour))
                    << it.key() << " " << optional;
            }
        }
    }
}

TEST(ContentErrorsTest, AFaultyFileIsNamedWithItsLineAndTheRestStillLoads) {
    GameTests::GameTestFolder folder;
    std::filesystem::copy(kContent, folder.Path() / "content", std::filesystem::copy_options::recursive);
    {
        // The three streams live in a scope of their own so that their destructors flush and close
        // the files before Load opens them.
        std::ofstream broken(folder.Path() / "content" / "vegetables.json", std::ios::trunc);
        broken << "{\n  \"vegetables\": [\n    {\"name\": \"carrot\",}\n  ]\n}\n";
        std::ofstream wrongType(folder.Path() / "content" / "farmers.json", std::ios::trunc);
        // The second entry has a number for a name; counted from 0 it is farmers[1], as the
        // message has to say.
        wrongType << "{\"farmers\": [{\"name\": \"ada\"}, {\"name\": 7}]}";
        std::ofstream unknownQuality(folder.Path() / "content" / "managers.json", std::ios::trunc);
        unknownQuality << "{\"managersBackgrounds\": {\"epic\": \"manager_background_epic\"}}";
    }
    std::vector<std::string> errors;
    GameContent content = GameContent::Load(folder.Path() / "content", errors);
    // An ASSERT, because the lines below index the list. One error is expected for each damaged
    // file, in the order vegetables, farmers, managers.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("vegetables.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("farmers.json"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("farmers[1]"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("managers.json"), std::string::npos) << errors[2];
    EXPECT_NE(errors[2].find("\"epic\""), std::string::npos) << errors[2];
    // The locations still load although the catalogue of the vegetables they grow could not be
    // parsed.
    EXPECT_EQ(content.locations.size(), 5u);
}

}  // namespace
}  // namespace Scenes
