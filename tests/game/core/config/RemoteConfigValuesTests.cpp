/*
 * Checks where a remote value comes from: a compiled default, a content file, or an earlier fetch
 * kept in the save. InitializeRemoteParams makes the wrappers and gives them their starting
 * values, SetValue plays the part of a fetch and writes to the save, and Relaunch syncs that save
 * and makes the wrappers again on the same folder. The wrappers are static members of
 * RemoteConfig, so a test reads defaults only after InitializeRemoteParams, and a content folder
 * has to be set before that call to take part. The last test covers the shape rules for texts on
 * their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "game/GameTestFolder.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;

struct RemoteConfigValuesTest : ::testing::Test {
    GameTests::GameTestFolder folder;

    // A quit and a new start on the same data folder.
    void Relaunch() {
        // The sync has to come before the reopening: values held in the memory file must reach the
        // folder, or the next start would not find them.
        SaveModule::SyncMemoryFile();
        folder.Reopen();
        RemoteConfig::InitializeRemoteParams();
    }

    // Puts a default at content/remote/<key>.json. The tests hand SetContentFolder the "content"
    // folder, so the "remote" part and the file name are found from there by key.
    void WriteContent(const std::string& key, const std::string& text) {
        std::filesystem::create_directories(folder.Path() / "content" / "remote");
        std::ofstream(folder.Path() / "content" / "remote" / (key + ".json")) << text;
    }
};

TEST_F(RemoteConfigValuesTest, TheTableHasEveryKeyOnceInItsTypeList) {
    RemoteConfig::InitializeRemoteParams();
    // The four sizes add up to 52 + 24 + 21 + 56 = 153, the number of different names expected
    // below. A key listed twice, even in two lists of different types, would make the set smaller
    // than that sum.
    EXPECT_EQ(RemoteConfig::Ints.size(), 52u);
    EXPECT_EQ(RemoteConfig::Floats.size(), 24u);
    EXPECT_EQ(RemoteConfig::Bools.size(), 21u);
    EXPECT_EQ(RemoteConfig::Strings.size(), 56u);

    std::set<std::string> names;
    int json = 0;
    int lists = 0;
    for (auto* wrapper : RemoteConfig::Strings) {
        names.insert(wrapper->Name());
        // The comparison adds 1 or 0, so this counts the wrappers of that kind.
        json += wrapper->Kind() == RemoteTextKind::Json;
        lists += wrapper->Kind() == RemoteTextKind::IntList || wrapper->Kind() == RemoteTextKind::DoubleList;
    }
    for (auto* wrapper : RemoteConfig::Ints)
        names.insert(wrapper->Name());
    for (auto* wrapper : RemoteConfig::Floats)
        names.insert(wrapper->Name());
    for (auto* wrapper : RemoteConfig::Bools)
        names.insert(wrapper->Name());
    EXPECT_EQ(names.size(), 153u);
    EXPECT_EQ(json, 42);
    // 42 JSON texts and 8 lists leave 6 of the 56 strings that are neither.
    EXPECT_EQ(lists, 8);

    // Table order within each list.
    EXPECT_EQ(RemoteConfig::Ints.front()->Name(), "force_update_min_version");
    EXPECT_EQ(RemoteConfig::Ints.back()->Name(), "initial_diamonds");
    EXPECT_EQ(RemoteConfig::Strings.front()->Name(), "RateUsAppStoreURL");
    EXPECT_EQ(RemoteConfig::Floats.front()->Name(), "ram_min");
    EXPECT_EQ(RemoteConfig::Bools.back()->Name(), "notifications_debug_time");
}

TEST_F(RemoteConfigValuesTest, AFirstStartUsesCompiledDefaultsAndSavesNothing) {
    RemoteConfig::InitializeRemoteParams();
    // The wrappers are read here through their conversion to the plain type, further down through
    // Value(); both have to give the default.
    EXPECT_EQ(static_cast<int>(RemoteConfig::MaxFieldLevel), 600);
    EXPECT_FLOAT_EQ(RemoteConfig::StandardTruckArrivalTime, 2.5f);
    EXPECT_EQ(RemoteConfig::StandardTruckArrivalTime.ToString(), "2.5");
    // A whole number is written without a decimal part: "8", not "8.0".
    EXPECT_EQ(RemoteConfig::FieldCycleDuration.ToString(), "8");
    EXPECT_TRUE(RemoteConfig::DisableTractorCapacity);
    EXPECT_FALSE(RemoteConfig::AutoHarvesting);
    EXPECT_EQ(RemoteConfig::WorkersLevels.Value(), "4,15,200");
    EXPECT_EQ(RemoteConfig::ForceUpdateBlackList.Value(), ";");
    EXPECT_EQ(RemoteConfig::SecondDecorationPrice.Value(), 250);
    EXPECT_TRUE(RemoteConfig::SecondDecorationPrice.SavePersistent());
    EXPECT_FALSE(RemoteConfig::MaxFieldLevel.SavePersistent());
    // Defaults must stay out of the save. A saved value wins over the default on the next start,
    // so a stored default would hide a later change of the compiled one.
    EXPECT_EQ(SaveModule::SaveFile().MemoryFile().Count(), 0u);
}

TEST_F(RemoteConfigValuesTest, AFetchedValueIsSavedAndStartsTheNextRunEvenOffline) {
    RemoteConfig::InitializeRemoteParams();
    RemoteConfig::MaxFieldLevel.SetValue(700);
    RemoteConfig::SeedsLevels.SetValue("1,2,3");
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 700);
    // Read straight from the save, which shows that SetValue stores the value at once and does not
    // wait for a sync or a quit.
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("max_field_level", 0), 700);

    Relaunch();
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 700);
    EXPECT_EQ(RemoteConfig::SeedsLevels.Value(), "1,2,3");
    // A key that was not fetched starts from its compiled default again, next to the restored
    // ones.
    EXPECT_EQ(RemoteConfig::MaxTractorLevel.Value(), 800);
}

TEST_F(RemoteConfigValuesTest, AValueEqualToItsDefaultIsStillSaved) {
    RemoteConfig::InitializeRemoteParams();
    RemoteConfig::AdBoostMultiplier.SetValue(2.0f);
    RemoteConfig::TutorialOnlyOnce.SetValue(true);
    // Reading the value could not tell a fetched 2.0 from the default 2.0, so the test asks for
    // the key itself.
    EXPECT_TRUE(SaveModule::GlobalKeyExists("ad_boost_multiplier"));
    EXPECT_TRUE(SaveModule::GlobalKeyExists("tutorial_only_once"));
}

TEST_F(RemoteConfigValuesTest, PersistentKeysKeepTheFirstValueEverSaved) {
    RemoteConfig::InitializeRemoteParams();
    // 300 replaces the default 250 because nothing is saved yet. The 400 that follows finds a
    // saved value and is dropped, as SavePersistent is set for this key.
    RemoteConfig::SecondDecorationPrice.SetValue(300);
    RemoteConfig::SecondDecorationPrice.SetValue(400);
    EXPECT_EQ(RemoteConfig::SecondDecorationPrice.Value(), 300);

    Relaunch();
    EXPECT_EQ(RemoteConfig::SecondDecorationPrice.Value(), 300);
    // The same refusal after a relaunch: what holds the first value is the save, not something
    // remembered during the run.
    RemoteConfig::SecondDecorationPrice.SetValue(400);
    EXPECT_EQ(RemoteConfig::SecondDecorationPrice.Value(), 300);
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("second_decoration_price", 0), 300);
    // The other two were never fetched: their defaults stay unsaved.
    EXPECT_EQ(RemoteConfig::ThirdDecorationPrice.Value(), 500);
    EXPECT_FALSE(SaveModule::GlobalKeyExists("third_decoration_price"));
}

TEST_F(RemoteConfigValuesTest, WrappersThatWereNeverMadeReadEmpty) {
    // No InitializeRemoteParams call has been made, so a wrapper reads as the empty value of its
    // type instead of its default: 0 here, not 600.
    EXPECT_EQ(static_cast<int>(RemoteConfig::MaxFieldLevel), 0);
    EXPECT_FLOAT_EQ(RemoteConfig::TractorBaseSpeed, 0.0f);
    EXPECT_FALSE(RemoteConfig::IsRateUsEnabled);
    EXPECT_EQ(RemoteConfig::FieldsParams.Value(), "");
    EXPECT_TRUE(RemoteConfig::Ints.empty());

    RemoteConfig::InitializeRemoteParams();
    // Reset takes wrappers that were already made back to the same state. IsMade is what tells
    // such a wrapper from one whose value happens to be 0.
    RemoteConfig::Reset();
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 0);
    EXPECT_FALSE(RemoteConfig::MaxFieldLevel.IsMade());
}

TEST_F(RemoteConfigValuesTest, TheCrossPromotionConfigurationIsReadableOnlyByItsExactName) {
    RemoteConfig::InitializeRemoteParams();
    RemoteConfig::MoreGamesConfig.SetValue(R"({"ads":[]})");
    EXPECT_EQ(RemoteConfig::GetRemoteValueForKey("MoreGamesConfig"), R"({"ads":[]})");
    // The lookup minds upper and lower case, and it is no general access by key: max_field_level
    // is a real key and still gives an empty text.
    EXPECT_EQ(RemoteConfig::GetRemoteValueForKey("moregamesconfig"), "");
    EXPECT_EQ(RemoteConfig::GetRemoteValueForKey("max_field_level"), "");
}

TEST_F(RemoteConfigValuesTest, AContentFileBecomesTheJsonDefault) {
    WriteContent("fields_params", "[{\"baseVegetablePrice\": 10}]\n");
    RemoteConfig::SetContentFolder(folder.Path() / "content");
    RemoteConfig::InitializeRemoteParams();
    // The text is kept exactly as it stands in the file, with its final line break.
    EXPECT_EQ(RemoteConfig::FieldsParams.Value(), "[{\"baseVegetablePrice\": 10}]\n");
    // The file replaces the default itself and does not count as a fetched value.
    EXPECT_EQ(RemoteConfig::FieldsParams.DefaultValue(), RemoteConfig::FieldsParams.Value());
    // Keys without a file: an empty table of their shape.
    EXPECT_EQ(RemoteConfig::ShopsParams.Value(), "[]");
    EXPECT_EQ(RemoteConfig::FarmParams.Value(), "{}");
    EXPECT_EQ(RemoteConfig::MoreGamesConfig.Value(), "");
    // A saved fetch still wins over the content default.
    RemoteConfig::FieldsParams.SetValue("[]");
    // Relaunch already makes the wrappers once. Naming the folder and making them again puts the
    // saved "[]" up against the content default in this run.
    Relaunch();
    RemoteConfig::SetContentFolder(folder.Path() / "content");
    RemoteConfig::InitializeRemoteParams();
    EXPECT_EQ(RemoteConfig::FieldsParams.Value(), "[]");
}

TEST_F(RemoteConfigValuesTest, ABrokenContentFileNamesItsFileAndLine) {
    // The stray word stands on the third line of the text, which is the 3 in the expected
    // "farm_params.json:3:".
    WriteContent("farm_params", "{\n  \"baseTractorCapacity\": 400,\n  oops\n}\n");
    RemoteConfig::SetContentFolder(folder.Path() / "content");
    try {
        RemoteConfig::InitializeRemoteParams();
        // Reaching this line means nothing was thrown. FAIL ends the test here, and an exception
        // of a type not caught below also counts as a failure.
        FAIL() << "a broken default must not load";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("farm_params.json:3:"), std::string::npos) << message;
    }
}

TEST_F(RemoteConfigValuesTest, TheProjectsContentDefaultsAreWellFormed) {
    RemoteConfig::InitializeRemoteParams();
    for (const auto* wrapper : RemoteConfig::Strings) {
        if (wrapper->Name() == "MoreGamesConfig") {
            continue;  // empty until a cross-promotion is configured
        }
        // The starting value has to pass the wrapper's own check for its kind; the name in the
        // message tells which key failed.
        EXPECT_TRUE(wrapper->Accepts(wrapper->Value())) << wrapper->Name();
    }
}

TEST(RemoteTextKindTest, FetchedTextsMustHoldWhatTheirKeyClaims) {
    struct Case {
        RemoteTextKind kind;
        const char* text;
        bool wellFormed;
    };
    // A Json text needs an object or an array at the top, so "5" is refused although it is valid
    // JSON. An empty text passes as Plain but not as Json. In lists a trailing or doubled comma
    // leaves an empty item and fails, 1.5 is no integer, and a double may have an exponent.
    const Case cases[] = {
        {RemoteTextKind::Plain, "", true},           {RemoteTextKind::Json, "{}", true},
        {RemoteTextKind::Json, "[1, 2]", true},      {RemoteTextKind::Json, "{\"a\": ", false},
        {RemoteTextKind::Json, "5", false},          {RemoteTextKind::Json, "", false},
        {RemoteTextKind::IntList, "4,15,200", true}, {RemoteTextKind::IntList, "4,15,", false},
        {RemoteTextKind::IntList, "4,1.5", false},   {RemoteTextKind::DoubleList, "1,8000,8.375E+15", true},
        {RemoteTextKind::DoubleList, "1,,2", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWellFormedRemoteText(c.kind, c.text), c.wellFormed) << c.text;
    }
}

}  // namespace
}  // namespace SDK
