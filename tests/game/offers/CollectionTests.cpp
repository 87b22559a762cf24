/*
 * Checks how presets and variants written as JSON become one collection of offers looked up by
 * name. Build() fills each variant from the preset of its type and returns either a collection or
 * an empty optional with the reason in the error string. Faults that still leave a usable
 * collection are logged instead, so the tests that look for such lines create their LogRecorder
 * before building. The last tests do the same with the JSON in the content directory and compare
 * it with the names used by the cycles and tables there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/offers/Collection.h"
#include "game/offers/ViewSettings.h"
#include "game/offers/rewards/Details.h"
#include "platform/headless/LogRecorder.h"

namespace OffersTests {
namespace {

using Interface::ConfigurableComponents::Collection;
using Interface::ConfigurableComponents::Rewards::Details;
using Settings = Interface::ConfigurableComponents::Buttons::Settings;

// The coins preset fills every field, so anything missing after a merge was lost on the way. The
// booster preset has null details and no delay or description, which covers merging onto something
// absent.
constexpr const char* kPresets = R"([
  {"type": "coins", "name": "coins", "delay": 2, "color": "blue", "title": "bonus", "description": "bonus_coins",
   "buttons": [{"type": "rewarded", "caption": "free"}],
   "details": {"amount": 0.5, "multiplier": 3, "duration": 7, "iap": "chest"}},
  {"type": "booster", "name": "booster", "color": "green", "title": "bonus", "buttons": [], "details": null}
])";

// Takes the variants first, while Collection::Build() takes the presets first. A failed build is
// reported with its reason and an empty collection is returned, so the optional is never
// dereferenced empty. ASSERT_TRUE cannot be used here because it needs a function returning void.
Collection<Details> Build(const std::string& variants, const std::string& presets = kPresets) {
    std::string error;
    auto collection = Collection<Details>::Build("coins", presets, variants, error);
    EXPECT_TRUE(collection.has_value()) << error;
    return collection.value_or(Collection<Details>());
}

// Compares the whole text and the level, so the tests that use it fix the exact wording of a
// message.
bool HasLine(const Headless::LogRecorder& log, Engine::LogLevel level, const std::string& line) {
    for (const auto& entry : log.Lines()) {
        if (entry.level == level && entry.text == line) {
            return true;
        }
    }
    return false;
}

// The type picks the preset to merge with, and the name is what lookups use. The merge goes down
// into details, so a variant can change one of its fields and keep the others.
TEST(OfferCollectionTest, AVariantGivesOnlyWhatDiffersFromItsPreset) {
    const auto collection = Build(R"([
      {"type": "coins", "name": "coins_6", "details": {"amount": 6}},
      {"type": "coins", "name": "no_buttons", "buttons": []},
      {"type": "coins", "name": "nulls", "title": null, "buttons": null, "details": {"multiplier": null, "iap": "big"}},
      {"type": "booster", "name": "booster_2x", "details": {"multiplier": 2}}
    ])");
    const auto& six = collection.GetVariant("coins_6");
    EXPECT_EQ(six.type, "coins");
    EXPECT_EQ(six.name, "coins_6");
    EXPECT_EQ(six.title, "bonus");
    EXPECT_EQ(six.description, "bonus_coins");
    EXPECT_EQ(six.color, "blue");
    EXPECT_EQ(six.delay, 2.0f);
    ASSERT_TRUE(six.buttons.has_value());
    EXPECT_EQ(*six.buttons, (std::vector<Settings>{{"rewarded", "free", std::nullopt}}));
    // Only the amount was given, so 6 replaces 0.5 while multiplier 3, duration 7 and chest come
    // from the preset.
    EXPECT_EQ(six.details, (Details{6.0, 3, 7, "chest"}));

    // A given list replaces the preset's, the empty one too.
    EXPECT_EQ(collection.GetVariant("no_buttons").buttons, std::vector<Settings>{});
    // A null is a field not given: it never erases.
    const auto& nulls = collection.GetVariant("nulls");
    EXPECT_EQ(nulls.title, "bonus");
    EXPECT_EQ(nulls.buttons->size(), 1u);
    // Null works the same way inside details: the multiplier stays 3, while iap, which was given,
    // becomes big.
    EXPECT_EQ(nulls.details, (Details{0.5, 3, 7, "big"}));
    // Over a preset without details the variant's details are the whole object.
    EXPECT_EQ(collection.GetVariant("booster_2x").details,
              (Details{std::nullopt, 2, std::nullopt, std::nullopt}));
    // Neither the preset nor the variant gives a delay, and the field then stays unset instead of
    // becoming zero.
    EXPECT_EQ(collection.GetVariant("booster_2x").delay, std::nullopt);
}

// Two presets may share a type. The later one is the base for variants, so v gets the title b, but
// both can still be looked up by their own names.
TEST(OfferCollectionTest, TheLaterPresetOfATypeIsTheBaseAndBothKeepTheirNames) {
    const auto collection = Build(R"([{"type": "coins", "name": "v"}])", R"([
      {"type": "coins", "name": "first", "title": "a", "buttons": []},
      {"type": "coins", "name": "second", "title": "b", "buttons": []}
    ])");
    EXPECT_EQ(collection.GetVariant("v").title, "b");
    EXPECT_EQ(collection.GetVariant("first").title, "a");
    EXPECT_EQ(collection.GetVariant("second").title, "b");
}

// Two kinds of dropped entry with different log levels: a type that is not supported is skipped
// with an info line, while a supported type without a preset to merge with is an error. Neither
// makes the build fail.
TEST(OfferCollectionTest, UnsupportedTypesAreSkippedAndVariantsWithoutAPresetDropped) {
    Headless::LogRecorder log;
    const auto collection = Build(R"([
      {"type": "double_speed_booster", "name": "speed"},
      {"type": "diamonds", "name": "gems", "buttons": []}
    ])",
                                  R"([
      {"type": "coins", "name": "coins", "buttons": []},
      {"type": "double_coins_booster", "name": "double", "buttons": []}
    ])");
    EXPECT_TRUE(HasLine(log, Engine::LogLevel::Info,
                        "[Configurable Components] double_coins_booster not supported!"));
    EXPECT_TRUE(HasLine(log, Engine::LogLevel::Info,
                        "[Configurable Components] double_speed_booster not supported!"));
    EXPECT_TRUE(
        HasLine(log, Engine::LogLevel::Error,
                "[Configurable Components] Couldn't merge gems with preset! Type diamonds not found. Make "
                "sure that type or preset name is correct."));
    EXPECT_FALSE(collection.Contains("double"));
    EXPECT_FALSE(collection.Contains("speed"));
    EXPECT_FALSE(collection.Contains("gems"));
    // Presets count as variants too: the coins preset is the one entry left out of the four given.
    EXPECT_EQ(collection.VariantCount(), 1u);
}

TEST(OfferCollectionTest, AMissingNameServesTheDefaultWithAnErrorLog) {
    Headless::LogRecorder log;
    const auto collection = Build("[]");
    // The lookup itself writes the error line checked below, so the recorder has to be alive here
    // as well as during the build.
    EXPECT_EQ(collection.GetVariant("coins_4h").name, "coins");
    EXPECT_TRUE(
        HasLine(log, Engine::LogLevel::Error,
                "[Configurable Components] Variant: coins_4h doesn't exist. Make sure that cycles config is "
                "correct. Selected default variant: coins"));
}

// First means first in the list, whatever its type: booster comes before coins here and becomes
// the default. The replaced name is also what DefaultVariant() reports from then on.
TEST(OfferCollectionTest, ADefaultThatDoesNotExistFallsBackToTheFirstPreset) {
    Headless::LogRecorder log;
    std::string error;
    const auto collection = Collection<Details>::Build("coins_multiplicable", R"([
      {"type": "booster", "name": "booster", "buttons": []},
      {"type": "coins", "name": "coins", "buttons": []}
    ])",
                                                       "", error);
    ASSERT_TRUE(collection.has_value()) << error;
    EXPECT_EQ(collection->DefaultVariant(), "booster");
    EXPECT_EQ(collection->GetVariant("anything").name, "booster");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Default variant coins_multiplicable doesn't exist"));
}

// Each of these inputs makes the whole build fail, with no partial collection. The reason is
// searched for as part of the error text, so the parser may add details of its own.
TEST(OfferCollectionTest, JsonThatCannotServeOffersGivesNoCollectionAndSaysWhy) {
    struct Case {
        const char* what;
        const char* presets;
        const char* variants;
        const char* reason;
    };
    // Entries are numbered from one, so the only entry in a list is entry 1. Presets must be
    // complete offers themselves: one without buttons fails even with no variants. An unknown
    // button type rejects everything, while an unknown offer type is merely skipped and fails only
    // when no preset is left.
    const std::vector<Case> cases = {
        {"presets that do not parse", "[{", "[]", "presets do not parse"},
        {"variants that do not parse", kPresets, "[{\"type\": ", "variants do not parse"},
        {"presets that are no list", R"({"type": "coins"})", "[]", "presets: expected an array"},
        {"an entry that is no object", "[3]", "[]", "presets, entry 1"},
        {"a field of the wrong type", kPresets, R"([{"type": "coins", "name": "x", "delay": "soon"}])",
         "variants, entry 1"},
        {"details of the wrong type", kPresets,
         R"([{"type": "coins", "name": "x", "details": {"amount": "6"}}])", "variants, entry 1"},
        {"no buttons after the merge", R"([{"type": "coins", "name": "coins"}])", "[]",
         "variant coins has no buttons list"},
        {"an unknown button type", kPresets,
         R"([{"type": "coins", "name": "x", "buttons": [{"type": "laser"}]}])",
         "unknown button type \"laser\""},
        {"no preset of a supported type", R"([{"type": "laser", "name": "laser", "buttons": []}])", "[]",
         "no preset of a supported type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Collection<Details>::Build("coins", c.presets, c.variants, error).has_value()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Reads one JSON text from the remote folder of the content directory. A missing file fails the
// check with its key but does not stop the caller, which gets whatever text was read.
std::string ReadContent(const std::string& key) {
    std::ifstream file(std::filesystem::path(QUILLO_CONTENT_DIR) / "remote" / (key + ".json"));
    EXPECT_TRUE(file.good()) << key;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every window name a compiled cycle or table names.
std::vector<std::string> NamesIn(const std::string& key, bool module) {
    // Handles both layouts in use: a list of entries, or an object whose keys are thresholds and
    // whose values are the entries. Repeated names are kept.
    const Engine::Json json = Engine::Json::parse(ReadContent(key));
    std::vector<std::string> names;
    auto take = [&](const Engine::Json& entry) {
        const char* field = module ? "module" : "window";
        // An entry without the field, or with something other than a string in it, adds no name.
        // The list can therefore come back empty, which the caller has to check.
        if (entry.contains(field) && entry[field].is_string()) {
            names.push_back(entry[field].get<std::string>());
        }
    };
    if (json.is_array()) {
        for (const auto& entry : json) {
            take(entry);
        }
    } else {
        for (const auto& [threshold, entry] : json.items()) {
            take(entry);
        }
    }
    return names;
}

TEST(OfferCollectionTest, EveryCompiledCollectionServesItsDefaultAndEveryNameItsCyclesUse) {
    struct Case {
        const char* defaultVariant;
        const char* presets;
        const char* variants;
        std::vector<std::string> names;
        std::size_t count;
    };
    // The plane offers and the diamond offers are served by the same collection, so the names from
    // both tables are checked against it together.
    std::vector<std::string> planeOffers = NamesIn("passive_offers", false);
    const std::vector<std::string> diamondOffers = NamesIn("diamond_passive_offers", false);
    planeOffers.insert(planeOffers.end(), diamondOffers.begin(), diamondOffers.end());
    std::vector<std::string> modules = NamesIn("coins_plane_cycle", true);
    // Names containing booster are taken out, so the modules collection is asked only for the
    // remaining ones.
    std::erase_if(modules, [](const std::string& name) { return name.find("booster") != std::string::npos; });
    // A null variants key means the collection is built from presets alone; an empty list is
    // passed for it below. The last number is the exact count of entries, presets included, so
    // adding or removing an offer in the content means changing it here.
    const std::vector<Case> cases = {
        {"coins_multiplicable_passive_income", "passive_income_presets", "passive_income_variants",
         NamesIn("passive_income_cycle", false), 1},
        {"coins_multiplicable", "passive_offer_presets", "passive_offer_variants", planeOffers, 32},
        {"coins", "rank_up_presets_v2", "rank_up_variants_v2", NamesIn("rank_up_cycle", false), 6},
        {"coins_multiplicable", "coins_plane_presets", nullptr, NamesIn("coins_plane_cycle", false), 1},
        {"diamonds", "diamonds_plane_presets", nullptr, {"diamonds"}, 1},
        {"coins", "modules_presets", "modules_variants", modules, 10},
    };
    for (const Case& c : cases) {
        Headless::LogRecorder log;
        std::string error;
        const auto collection = Collection<Details>::Build(
            c.defaultVariant, ReadContent(c.presets), c.variants ? ReadContent(c.variants) : "[]", error);
        ASSERT_TRUE(collection.has_value()) << c.presets << ": " << error;
        EXPECT_EQ(collection->VariantCount(), c.count) << c.presets;
        // An empty button list is accepted only if the collection's default is gift.
        // DefaultVariant() is compared, not the name from the table, because the build may have
        // fallen back to the first preset.
        EXPECT_FALSE(collection->GetVariant(c.defaultVariant).buttons->empty() &&
                     collection->DefaultVariant() != "gift")
            << c.presets;
        // With no names the loop below would check nothing and still pass.
        EXPECT_FALSE(c.names.empty()) << c.presets;
        for (const std::string& name : c.names) {
            // Uses Contains() because GetVariant() would serve the default for a missing name and
            // so hide the gap.
            EXPECT_TRUE(collection->Contains(name)) << c.presets << " lacks " << name;
        }
    }
}

TEST(OfferCollectionTest, ThePlaneOfferWindowServesItsFirstPresetForAMissingName) {
    std::string error;
    const auto collection =
        Collection<Details>::Build("coins_multiplicable", ReadContent("passive_offer_presets"),
                                   ReadContent("passive_offer_variants"), error);
    ASSERT_TRUE(collection.has_value()) << error;
    const auto& served = collection->GetVariant("no_such_offer");
    // The default asked for was coins_multiplicable, yet booster is served: the presets have no
    // such name, so the first one took its place.
    EXPECT_EQ(served.name, "booster");
    EXPECT_EQ(served.details, (Details{std::nullopt, 2, 20, std::nullopt}));
    // The diamond-priced offers keep the preset's look but their own price and colour.
    const auto& big = collection->GetVariant("booster_50x_5min");
    EXPECT_EQ(big.color, "purple");
    EXPECT_EQ(big.title, "bonus");
    // The variant's own button list replaces the preset's as a whole, here with a single diamonds
    // button priced at 300 and no caption.
    EXPECT_EQ(*big.buttons, (std::vector<Settings>{{"diamonds", std::nullopt, 300.0}}));
    EXPECT_EQ(collection->GetVariant("hc_rv_coins_30min").buttons->size(), 2u);
}

}  // namespace
}  // namespace OffersTests
