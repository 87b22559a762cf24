/*
 * Drives a Localization object through lookups, number filling, mark removal, change events and
 * table loading, and checks the returned strings and the log. The base fixture swaps in a log sink
 * that records lines and loads an English and a French table, so the tests start from the same two
 * languages. The folder fixture adds a temporary directory of JSON files on top, for tests that
 * load a separate object from disk. The sink points back into the fixture, so it has to be put
 * back before the fixture goes away.
 */
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {
namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so it must not stay installed after the test; the old sink is
        // kept for TearDown. The line arrives as a view and is copied into a string, because the
        // record is read long after the call.
        _previousSink = Log::SetSink(
            [this](LogLevel level, std::string_view line) { _lines.emplace_back(level, std::string(line)); });
        // The texts cover the mark's possible places: twice in one string, at the end, at the
        // start before a double space, before a literal percent sign, alone, and between
        // multi-byte characters. "onlyEnglish" is left out of the French table to show that
        // lookups do not fall back.
        localization.LoadTable("en", {{"coins", "Earn %d coins, %d today"},
                                      {"plain", "Farm"},
                                      {"level", "Level %d"},
                                      {"lead", "%d  crates  ready"},
                                      {"percent", "+%d%"},
                                      {"only", "%d"},
                                      {"unicode", "Çiftlik ×%d 💰"},
                                      {"onlyEnglish", "Hello"}});
        localization.LoadTable("fr", {{"coins", "Gagnez %d pièces"}, {"plain", "Ferme"}});
    }
    void TearDown() override { Log::SetSink(std::move(_previousSink)); }

    std::vector<std::string> LinesAt(LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : _lines) {
            if (lineLevel == level) {
                lines.push_back(text);
            }
        }
        return lines;
    }

    Localization localization;

private:
    Log::Sink _previousSink;
    std::vector<std::pair<LogLevel, std::string>> _lines;
};

// English is current here without any SetLanguage call. A code with no table, such as "xx", is
// accepted as the language and then yields empty strings.
TEST_F(LocalizationTest, MissingKeyOrLanguageIsEmptyWithoutFallback) {
    EXPECT_EQ(localization.Language(), "en");
    EXPECT_EQ(localization.GetTranslation("plain"), "Farm");
    EXPECT_EQ(localization.GetTranslation("nope"), "");
    EXPECT_EQ(localization.GetTranslation("nope", 3), "");
    EXPECT_EQ(localization.GetTranslationWithoutNumber("nope"), "");
    localization.SetLanguage("fr");
    EXPECT_EQ(localization.GetTranslation("plain"), "Ferme");
    EXPECT_EQ(localization.GetTranslation("onlyEnglish"), "");
    localization.SetLanguage("xx");
    EXPECT_EQ(localization.GetTranslation("plain"), "");
    EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"en", "fr"}));
}

// Whole numbers print without a decimal point although the argument is a double, and very large
// ones switch to the 1E+21 form. A text without a mark ignores the number, and the percent sign
// after the mark in "+%d%" survives.
TEST_F(LocalizationTest, NumberFillsEveryMark) {
    struct Case {
        const char* key;
        double number;
        const char* text;
    };
    const Case cases[] = {
        {"coins", 5, "Earn 5 coins, 5 today"},
        {"coins", 2.5, "Earn 2.5 coins, 2.5 today"},
        {"coins", -3, "Earn -3 coins, -3 today"},
        {"coins", 1e21, "Earn 1E+21 coins, 1E+21 today"},
        {"percent", 20, "+20%"},
        {"plain", 7, "Farm"},
        {"unicode", 3, "Çiftlik ×3 💰"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localization.GetTranslation(c.key, c.number), c.text) << c.key;
    }
    localization.SetLanguage("fr");
    EXPECT_EQ(localization.GetTranslation("coins", 1000), "Gagnez 1000 pièces");
}

// A mark between two spaces takes one of them along, so "Earn %d coins, %d today" becomes "Earn
// coins, today". At the end the space before it goes, and at the start both spaces after it go,
// while the double space further inside "lead" stays. In "×%d 💰" the mark touches the sign before
// it, so the space after it is kept.
TEST_F(LocalizationTest, WithoutNumberDropsTheMarkAndItsGap) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"coins", "Earn coins, today"},
        {"level", "Level"},
        {"lead", "crates  ready"},
        {"percent", "+%"},
        {"only", ""},
        {"plain", "Farm"},
        {"unicode", "Çiftlik × 💰"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localization.GetTranslationWithoutNumber(c.key), c.text) << c.key;
    }
}

TEST_F(LocalizationTest, LanguageChangeIsRaisedOnlyOnAChange) {
    std::vector<std::string> seen;
    // The handler reads Language() during the event, so the new code must already be stored when
    // the event is raised.
    localization.OnLanguageChange.Add([&] { seen.push_back(localization.Language()); });
    localization.SetLanguage("en");
    localization.SetLanguage("fr");
    localization.SetLanguage("fr");
    localization.SetLanguage("en");
    EXPECT_EQ(seen, (std::vector<std::string>{"fr", "en"}));
}

TEST_F(LocalizationTest, TableLoadingSkipsWhatIsNotText) {
    // The number and the nested object each cost one warning and are skipped, but "de" still
    // becomes a language.
    localization.LoadTable("de", {{"plain", "Hof"}, {"count", 3}, {"nested", {{"a", "b"}}}});
    // An array at the top level is an error for the whole table, so "broken" never appears among
    // the languages.
    localization.LoadTable("broken", nlohmann::ordered_json::array({"a", "b"}));
    EXPECT_EQ(LinesAt(LogLevel::Warning).size(), 2u);
    // An assertion rather than an expectation, because the next line indexes the first element.
    ASSERT_EQ(LinesAt(LogLevel::Error).size(), 1u);
    EXPECT_NE(LinesAt(LogLevel::Error)[0].find("broken"), std::string::npos);
    // "de" was loaded last yet comes first: the list is sorted by code, not by load order.
    EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"de", "en", "fr"}));

    // A second table for a code replaces the first.
    localization.LoadTable("fr", {{"other", "Autre"}});
    // "plain" was in the first French table, so an empty result proves that the tables are not
    // merged.
    localization.SetLanguage("fr");
    EXPECT_EQ(localization.GetTranslation("plain"), "");
    EXPECT_EQ(localization.GetTranslation("other"), "Autre");
}

class LocalizationFolderTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run in parallel out of each other's
        // directory. Clearing it first removes what a killed run with the same id may have left.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("quillo_localization_") + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        LocalizationTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which closes the file, so
        // its content is on disk before a loader opens it. Binary mode keeps the bytes as given.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

// The French file does not parse and the Spanish one parses to an array, so each gives one error
// and the result is false. The text file is neither loaded nor reported.
TEST_F(LocalizationFolderTest, BadFileIsLoggedByNameAndTheOthersLoad) {
    Write("en.json", R"({"plain": "Farm", "coins": "Earn %d"})");
    Write("de.json", R"({"plain": "Hof"})");
    Write("fr.json", R"({"plain": "Ferme",)");
    Write("es.json", R"(["not", "an", "object"])");
    Write("pt-BR.json", "{\"plain\": \"Fazenda ção\"}");
    Write("notes.txt", "not a table");
    // A fresh object is needed, since the fixture's own already holds a French table and would
    // hide that fr.json failed.
    Localization loaded;
    EXPECT_FALSE(loaded.LoadFolder(folder));
    const auto errors = LinesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // The French file was written before the Spanish one, but its error comes second: files are
    // taken in name order.
    EXPECT_NE(errors[0].find("es.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("fr.json"), std::string::npos) << errors[1];
    EXPECT_EQ(loaded.Languages(), (std::vector<std::string>{"de", "en", "pt-BR"}));
    EXPECT_EQ(loaded.GetTranslation("coins", 4), "Earn 4");
    loaded.SetLanguage("pt-BR");
    EXPECT_EQ(loaded.GetTranslation("plain"), "Fazenda ção");
}

TEST_F(LocalizationFolderTest, GoodFolderIsTrueAndMissingFolderIsFalse) {
    Write("en.json", R"({"plain": "Farm"})");
    Localization loaded;
    EXPECT_TRUE(loaded.LoadFolder(folder));
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    EXPECT_EQ(loaded.GetTranslation("plain"), "Farm");

    // A failed load leaves the tables from the earlier one in place. The count of one error below
    // relies on the first load having logged none.
    EXPECT_FALSE(loaded.LoadFolder(folder / "missing"));
    ASSERT_EQ(LinesAt(LogLevel::Error).size(), 1u);
    EXPECT_NE(LinesAt(LogLevel::Error)[0].find("missing"), std::string::npos);
    EXPECT_EQ(loaded.GetTranslation("plain"), "Farm");
}

}  // namespace
}  // namespace Engine
