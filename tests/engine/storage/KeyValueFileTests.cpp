/*
 * Exercises a typed key-value store against files in a fresh temporary folder, from exact round
 * trips to crashes in the middle of a write and damaged text. Tests save through one store, often
 * change the bytes on disk directly, then open another store on the same name to see what a new
 * start would load. Saves stay in memory until Sync, so a reopening check depends on a Sync that
 * succeeded before it. The fixture also collects log lines, and tests count them by level to tell
 * a silent load from a reported recovery.
 */
#include "engine/storage/KeyValueFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/TimeJson.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

enum class BuyAmount { One = 1, Ten = 10, Max = -1 };
// 1 << 40 is 1,099,511,627,776, which does not fit in 32 bits, so an enum value squeezed through
// an int on its way to the file would come back changed.
enum Plain : std::int64_t { kFar = 1LL << 40 };

// A user-defined type that is stored as JSON through the two functions below, which are found by
// argument-dependent lookup because they share its namespace. The defaulted equality compares
// members in order with their own ==, so a NaN multiplier would never match itself.
struct BoosterState {
    float multiplier = 0;
    DateTime endDate;
    std::vector<std::string> tags;
    bool operator==(const BoosterState&) const = default;
};

void to_json(Json& json, const BoosterState& state) {
    json = {{"multiplier", state.multiplier}, {"endDate", state.endDate}, {"tags", state.tags}};
}

// Uses at(), which throws on a missing member, so an incomplete object is an error and does not
// leave a half-filled state behind.
void from_json(const Json& json, BoosterState& state) {
    json.at("multiplier").get_to(state.multiplier);
    json.at("endDate").get_to(state.endDate);
    json.at("tags").get_to(state.tags);
}

// Binary mode keeps the bytes as they are on disk, which matters where two generations are
// compared whole. A missing file gives an empty string, the same as an empty file.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, and a store
// opened on the next line sees the full text.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A fresh folder per test and the log lines it produced.
class KeyValueFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a mutable
        // string, and folder is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "kvfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The sink receives a view, so the line is copied into a string that the fixture owns.
        Log::SetSink(
            [this](LogLevel level, std::string_view line) { log.emplace_back(level, std::string(line)); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed.
        Log::ResetSink();
        fs::remove_all(folder);
    }

    // The suffix is joined to the name as it stands, dot included: ".bak" gives quillofarm.bak
    // beside the main file, and no suffix gives the main file.
    fs::path PathOf(std::string_view suffix = "") const {
        return folder / (std::string(kName) + std::string(suffix));
    }
    // Builds a new store from whatever is on disk now, which stands in for a restart of the
    // program. Stores opened earlier keep their own memory.
    KeyValueFile Open() const { return KeyValueFile(folder, kName); }
    std::size_t Count(LogLevel level) const {
        std::size_t n = 0;
        for (const auto& [l, line] : log) {
            n += l == level ? 1 : 0;
        }
        return n;
    }
    std::string Lines() const {
        std::string all;
        for (const auto& [level, line] : log) {
            all += line + "\n";
        }
        return all;
    }
    // A synced file holding coins = value, with a backup of the previous value.
    void WriteGenerations(std::initializer_list<int> values) const {
        // One Sync per value makes one generation: {1, 2} in a clean folder leaves 2 in the main
        // file and 1 in the backup, while {1} leaves no backup. The ASSERT returns from this
        // helper, not from the calling test.
        KeyValueFile file = Open();
        for (int value : values) {
            file.Save("coins", value);
            ASSERT_TRUE(file.Sync());
        }
    }

    static constexpr const char* kName = "quillofarm";
    fs::path folder;
    std::vector<std::pair<LogLevel, std::string>> log;
};

// Floats compare by their bits (so -0 differs from 0), and any NaN matches NaN.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return (std::isnan(a) && std::isnan(b)) ||
               std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    } else if constexpr (std::is_same_v<T, double>) {
        return (std::isnan(a) && std::isnan(b)) ||
               std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    } else {
        // Floats inside structs, vectors or maps are compared here with the ordinary ==, so the
        // bit rule covers top-level values only.
        return a == b;
    }
}

TEST_F(KeyValueFileTest, EveryTypeRoundTripsExactlyThroughTheFile) {
    const float fInf = std::numeric_limits<float>::infinity();
    const double dInf = std::numeric_limits<double>::infinity();
    const BoosterState booster{2.5f, DateTime(2024, 5, 6, 7, 8, 9).AddTicks(1), {"ad", "x"}};
    // The two lists are filled in step and erase the value types, so the same checks can run
    // twice: on the store in memory, then on one reloaded from the file.
    std::vector<std::function<void(KeyValueFile&)>> saves;
    std::vector<std::function<void(const KeyValueFile&)>> checks;
    int n = 0;
    // Being generic, this lambda instantiates Save and Load for each type it is given. Key and
    // value are captured by copy because the closures run long after the loop variables are gone.
    auto add = [&](auto value) {
        const std::string key = "k" + std::to_string(n++);
        saves.push_back([key, value](KeyValueFile& file) { file.Save(key, value); });
        // decltype(value) names the type the value was declared with, without const, so Load asks
        // for the same type that was saved. The ASSERT leaves this closure alone, so the remaining
        // keys are still checked.
        checks.push_back([key, value](const KeyValueFile& file) {
            using T = decltype(value);
            const std::optional<T> read = file.Load<T>(key);
            ASSERT_TRUE(read.has_value()) << key;
            EXPECT_TRUE(SameValue(*read, value)) << key;
        });
    };
    add(true);
    add(false);
    for (std::int32_t v :
         {0, -1, 7, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        add(v);
    }
    for (std::int64_t v : {std::int64_t{-5}, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max(), std::int64_t{9'000'000'000}}) {
        add(v);
    }
    // The values sit at the edges: 1e-45f is the smallest subnormal, and 16777216 is 2^24, past
    // which floats skip integers. NaN and the infinities have no JSON number form, so they need
    // another spelling in the file.
    for (float v : {0.1f, 1e-45f, 3.4e38f, FLT_MAX, FLT_MIN, -0.0f, 0.0f, 1.0f / 3.0f, 16777216.0f, 100.0f,
                    std::nanf(""), fInf, -fInf}) {
        add(v);
    }
    // 0.1 + 0.2 needs 17 significant digits, 0.30000000000000004, so a writer that stopped at 15
    // would read back as 0.3 and fail the bit comparison.
    for (double v : {0.1 + 0.2, 1e308, DBL_MIN, DBL_MAX, DBL_TRUE_MIN, -0.0, 1.0 / 3.0,
                     123456789012345680000.0, 1e16, -2.5, std::nan(""), dInf, -dInf}) {
        add(v);
    }
    // Covers what JSON text has to escape (quotes, backslashes, control bytes such as 0x01 and
    // 0x1f) and UTF-8 sequences of two, three and four bytes. The trailing space in one string has
    // to survive too.
    for (const char* v :
         {"", "plain", "purchases_count ", "quote\" back\\ slash / ", "line\nbreak\ttab\r\x01\x1f",
          "unicode: \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"}) {
        add(std::string(v));
    }
    add(DateTime::Min());
    add(DateTime::Max());
    add(DateTime(2024, 2, 29, 23, 59, 59).AddTicks(1234567));
    add(BuyAmount::Ten);
    add(BuyAmount::Max);
    add(kFar);
    add(booster);
    add(std::vector<std::string>{"farmer_1", "farmer_2"});
    add(std::vector<BoosterState>{booster, BoosterState{}});
    add(std::map<std::string, std::int64_t>{{"harvest", 12}, {"tap", 9'000'000'000}});
    add(std::vector<std::pair<float, BoosterState>>{{2.0f, booster}, {0.1f, BoosterState{}}});
    add(Json::parse(R"({"z": [1, 2.5, null], "a": {"b": "c"}})"));

    KeyValueFile file = Open();
    for (const auto& save : saves) {
        save(file);
    }
    for (const auto& check : checks) {
        check(file);
    }
    ASSERT_TRUE(file.Sync());
    const KeyValueFile reloaded = Open();
    // Compares order as well as content, so insertion order has to come back from the file.
    EXPECT_EQ(reloaded.Keys(), file.Keys());
    for (const auto& check : checks) {
        check(reloaded);
    }
    EXPECT_TRUE(log.empty()) << Lines();
    // The text is plain JSON that any reader accepts, in key order.
    const auto parsed = TryParse(ReadText(PathOf()));
    ASSERT_TRUE(parsed);
    // k0 is the first value added, the bool true, so its entry shows the layout of one value: the
    // kind under "t" and the data under "v".
    EXPECT_EQ((*parsed)["values"]["k0"], Json::parse(R"({"t":"bool","v":true})"));
    EXPECT_EQ((*parsed)["values"].begin().key(), "k0");
    EXPECT_EQ((*parsed)["values"].size(), saves.size());
}

TEST_F(KeyValueFileTest, ReadingAnotherKindThrowsNamingTheKeyAndBothKinds) {
    KeyValueFile file = Open();
    file.Save("level", 3);
    file.Save("coins", 2.5);
    file.Save("speed", 1.5f);
    file.Save("name", "bob");
    file.Save("ticks", std::int64_t{5});
    file.Save("method", BuyAmount::Ten);
    file.Save("tags", std::vector<std::string>{"a"});
    // One read that has to throw, with the key and the two kinds its message has to name.
    struct Case {
        std::function<void()> read;
        const char* key;
        const char* stored;
        const char* asked;
    };
    // Kinds are not converted even where the number would fit: an int32 is refused as an int64. A
    // fallback does not help either, since it answers for a missing key, not for a wrong kind. In
    // the last row both kinds are json, and the read fails because the string "a" cannot become an
    // int.
    const Case cases[] = {
        {[&] { file.Load<std::int64_t>("level"); }, "level", "int32", "int64"},
        {[&] { file.Load<float>("coins"); }, "coins", "double", "float"},
        {[&] { file.Load<double>("speed"); }, "speed", "float", "double"},
        {[&] { file.Load<int>("name", 0); }, "name", "string", "int32"},
        {[&] { file.Load<DateTime>("ticks"); }, "ticks", "int64", "date"},
        {[&] { file.Load<int>("method"); }, "method", "enum", "int32"},
        {[&] { file.Load<BuyAmount>("level"); }, "level", "int32", "enum"},
        {[&] { file.Load<bool>("level"); }, "level", "int32", "bool"},
        {[&] { file.Load("level", "fallback"); }, "level", "int32", "string"},
        {[&] { file.Load<std::vector<int>>("tags"); }, "tags", "json", "json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            // A read that returns goes on to ADD_FAILURE. An exception of another type is not
            // caught here and fails the test through GoogleTest.
            c.read();
            ADD_FAILURE() << "no throw";
        } catch (const StorageTypeError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("\"") + c.key + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.stored), std::string::npos) << message;
            EXPECT_NE(message.find(c.asked), std::string::npos) << message;
        }
    }
    // Saving replaces the kind too.
    file.Save("level", std::int64_t{4});
    EXPECT_EQ(file.Load<std::int64_t>("level"), 4);
    EXPECT_EQ(file.KindOf("level"), StorageKind::Int64);
}

// Without a fallback Load gives an optional, and with one it gives a plain value. A stored value
// wins over the fallback, and keys are compared by case.
TEST_F(KeyValueFileTest, MissingKeysGiveNulloptOrTheFallback) {
    KeyValueFile file = Open();
    EXPECT_EQ(file.Load<int>("absent"), std::nullopt);
    EXPECT_EQ(file.Load("absent", 7), 7);
    EXPECT_EQ(file.Load("absent", "none"), "none");
    EXPECT_EQ(file.Load("absent", DateTime::Min()), DateTime::Min());
    EXPECT_EQ(file.Load("absent", std::vector<int>{}), std::vector<int>{});
    EXPECT_FALSE(file.HasKey("absent"));
    EXPECT_EQ(file.KindOf("absent"), std::nullopt);
    file.Save("present", 9);
    file.Save("text", std::string("yes"));
    EXPECT_EQ(file.Load("present", 7), 9);
    EXPECT_EQ(file.Load("text", "none"), "yes");
    EXPECT_TRUE(file.HasKey("present"));
    EXPECT_FALSE(file.HasKey("Present"));
}

TEST_F(KeyValueFileTest, KeysAreASnapshotInInsertionOrder) {
    KeyValueFile file = Open();
    file.Save("b", 1);
    file.Save("a", 2);
    file.Save("c", 3);
    file.Save("a", 4);  // an overwrite keeps its place
    // The snapshot reads b, a, c because overwriting a did not move it. The later delete and save
    // of b change the store's order to a, c, b but leave this copy alone.
    const std::vector<std::string> snapshot = file.Keys();
    EXPECT_TRUE(file.DeleteKey("b"));
    EXPECT_FALSE(file.DeleteKey("b"));
    file.Save("b", 5);  // a deleted key comes back at the end
    EXPECT_EQ(snapshot, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(file.Keys(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(file.Count(), 3u);

    // Deleting through a snapshot while saving keeps every survivor in order, across compactions.
    std::vector<std::string> expected = file.Keys();
    for (int i = 0; i < 300; ++i) {
        file.Save("L_1key" + std::to_string(i), i);
    }
    for (const std::string& key : file.Keys()) {
        // The prefix test has to come first: for a key such as "a", substr(6) would throw.
        // "L_1key" is six characters long, so the rest is the number, 12 for "L_1key12".
        if (key.starts_with("L_1") && std::stoi(key.substr(6)) % 3 != 0) {
            file.DeleteKey(key);
        }
    }
    // The multiples of 3 from 0 to 297 survive, 100 of the 300 keys, and follow a, c, b in the
    // order they were saved.
    for (int i = 0; i < 300; i += 3) {
        expected.push_back("L_1key" + std::to_string(i));
    }
    EXPECT_EQ(file.Keys(), expected);
    EXPECT_EQ(file.Load<int>("L_1key3"), 3);
    ASSERT_TRUE(file.Sync());
    EXPECT_EQ(Open().Keys(), expected);

    // After the Sync below, the backup still holds the previous file with its keys. Reopening to
    // nothing shows that an empty store is written as a valid file and is not mistaken for a
    // damaged one.
    file.DeleteAll();
    EXPECT_TRUE(file.Keys().empty());
    EXPECT_EQ(file.Load<int>("a"), std::nullopt);
    ASSERT_TRUE(file.Sync());
    EXPECT_TRUE(Open().Keys().empty());
}

TEST_F(KeyValueFileTest, FileExistsAndDeleteFile) {
    EXPECT_FALSE(KeyValueFile::FileExists(folder, kName));
    KeyValueFile file = Open();
    file.Save("coins", 1.0);
    EXPECT_FALSE(KeyValueFile::FileExists(folder, kName));  // memory only until synced
    ASSERT_TRUE(file.Sync());
    // The first Sync had no earlier file to keep. This one changes no value, yet it still writes,
    // and so produces the backup checked below.
    ASSERT_TRUE(file.Sync());
    EXPECT_TRUE(KeyValueFile::FileExists(folder, kName));
    EXPECT_TRUE(fs::exists(PathOf(".bak")));
    EXPECT_FALSE(KeyValueFile::FileExists(folder, "other"));

    // The backup has to go together with the main file, since a later open would otherwise load
    // it. The second call returns false because nothing is left to delete.
    EXPECT_TRUE(KeyValueFile::DeleteFile(folder, kName));
    EXPECT_FALSE(KeyValueFile::FileExists(folder, kName));
    EXPECT_FALSE(fs::exists(PathOf(".bak")));
    EXPECT_FALSE(KeyValueFile::DeleteFile(folder, kName));
    EXPECT_EQ(file.Load<double>("coins"), 1.0);  // the open file keeps its memory
    EXPECT_TRUE(Open().Keys().empty());
    EXPECT_TRUE(log.empty()) << Lines();
}

TEST_F(KeyValueFileTest, EachSyncKeepsThePreviousFileAsTheBackup) {
    KeyValueFile file = Open();
    file.Save("coins", 1);
    ASSERT_TRUE(file.Sync());
    EXPECT_FALSE(fs::exists(PathOf(".bak")));
    const std::string first = ReadText(PathOf());
    file.Save("coins", 2);
    ASSERT_TRUE(file.Sync());
    // Comparing whole texts shows that the backup is the previous file byte for byte. After three
    // syncs the main file holds 3 and the backup 2.
    EXPECT_EQ(ReadText(PathOf(".bak")), first);
    const std::string second = ReadText(PathOf());
    file.Save("coins", 3);
    ASSERT_TRUE(file.Sync());
    EXPECT_EQ(ReadText(PathOf(".bak")), second);
    EXPECT_EQ(Open().Load<int>("coins"), 3);
    EXPECT_FALSE(fs::exists(PathOf(".tmp")));
    EXPECT_FALSE(fs::exists(PathOf(".bak.tmp")));
}

// The child process dies at one stage of Sync, as a crash would stop it; the file on storage must be the old
// one or the new one, whole.
TEST_F(KeyValueFileTest, ACrashAtAnyStageOfSyncLeavesTheOldOrTheNewFile) {
    // Up to BackupKept the main file is still the old one, so coins reads 2. The new value counts
    // only once the replacement has happened.
    const std::pair<KeyValueFile::SyncStage, int> cases[] = {
        {KeyValueFile::SyncStage::TempWritten, 2},
        {KeyValueFile::SyncStage::TempFlushed, 2},
        {KeyValueFile::SyncStage::BackupKept, 2},
        {KeyValueFile::SyncStage::Replaced, 3},
    };
    for (const auto& [stage, expectedCoins] : cases) {
        SCOPED_TRACE(static_cast<int>(stage));
        KeyValueFile::DeleteFile(folder, kName);
        WriteGenerations({1, 2});
        // The child gets its own copy of the store and the log, and shares just the folder on disk
        // with the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueFile file = Open();
            file.Save("coins", 3);
            file.Save("added", true);
            // _exit runs no destructors and no exit handlers, so the child tidies nothing up and
            // does not run TearDown on the parent's folder. Status 0 tells the parent that the
            // wanted stage was reached.
            file.SetSyncProbe([stage = stage](KeyValueFile::SyncStage reached) {
                if (reached == stage) {
                    ::_exit(0);
                }
            });
            // Returning from Sync means the probe never met its stage. The child then exits with
            // 1, and the parent's status check fails.
            file.Sync();
            ::_exit(1);
        }
        int status = 0;
        // The parent has to wait here, because until the child is gone the files may still be
        // changing.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        // Drops lines from earlier rounds and from the setup, so the count below covers this open
        // alone.
        log.clear();
        const KeyValueFile file = Open();
        EXPECT_EQ(file.Load<int>("coins"), expectedCoins);
        // "added" was saved in the same Sync as coins = 3, so the two have to appear together or
        // not at all.
        EXPECT_EQ(file.HasKey("added"), expectedCoins == 3);
        // Errors alone are counted, since removing a leftover temp file may log a warning.
        EXPECT_EQ(Count(LogLevel::Error), 0u) << Lines();
        EXPECT_FALSE(fs::exists(PathOf(".tmp")));
        EXPECT_FALSE(fs::exists(PathOf(".corrupt")));
    }
}

TEST_F(KeyValueFileTest, AStaleTruncatedTempFileIsIgnoredAndRemoved) {
    WriteGenerations({1});
    WriteText(PathOf(".tmp"), R"({"format":1,"values":{"coins":{"t":"int32","v":)");
    WriteText(PathOf(".bak.tmp"), "junk");
    const KeyValueFile file = Open();
    EXPECT_EQ(file.Load<int>("coins"), 1);
    EXPECT_FALSE(fs::exists(PathOf(".tmp")));
    EXPECT_FALSE(fs::exists(PathOf(".bak.tmp")));
    EXPECT_EQ(Count(LogLevel::Error), 0u) << Lines();
    // Two leftovers, two warnings: one for each stale file that was removed.
    EXPECT_EQ(Count(LogLevel::Warning), 2u) << Lines();
}

TEST_F(KeyValueFileTest, ACorruptFileIsMovedAsideAndTheBackupTakesItsPlace) {
    WriteGenerations({1, 2});
    // The value 2 is readable, but the closing braces are missing. The whole file is rejected, and
    // the backup's 1 is loaded.
    const std::string broken = R"({"format":1,"values":{"coins":{"t":"int32","v":2)";
    WriteText(PathOf(), broken);
    {
        const KeyValueFile file = Open();
        EXPECT_EQ(file.Load<int>("coins"), 1);
        EXPECT_EQ(Count(LogLevel::Error), 1u) << Lines();
        EXPECT_NE(log.front().second.find(PathOf().string()), std::string::npos) << Lines();
        EXPECT_NE(log.front().second.find(PathOf(".corrupt").string()), std::string::npos) << Lines();
        EXPECT_EQ(ReadText(PathOf(".corrupt")), broken);
        // The backup is loaded into memory and not copied over the main path, so that path stays
        // empty until the next Sync.
        EXPECT_FALSE(fs::exists(PathOf()));
    }
    // Not synced since: the next start still finds the backup.
    log.clear();
    // A missing main file with a backup beside it is a normal start, so no error is logged this
    // time.
    EXPECT_EQ(Open().Load<int>("coins"), 1);
    EXPECT_EQ(Count(LogLevel::Error), 0u) << Lines();

    // A second corruption never replaces the first corrupt copy.
    WriteText(PathOf(), "second");
    // The name .corrupt is taken by the first copy, so this one goes to .corrupt.1. The backup is
    // untouched and gives 1 again.
    KeyValueFile file = Open();
    EXPECT_EQ(ReadText(PathOf(".corrupt")), broken);
    EXPECT_EQ(ReadText(PathOf(".corrupt.1")), "second");
    EXPECT_EQ(file.Load<int>("coins"), 1);
    file.Save("coins", 5);
    ASSERT_TRUE(file.Sync());
    EXPECT_EQ(Open().Load<int>("coins"), 5);
}

TEST_F(KeyValueFileTest, ACorruptFileWithoutABackupStartsEmpty) {
    // One bad entry rejects the whole document. 2147483648 is one more than an int32 can hold, and
    // 1e300 is far above the largest float, about 3.4e38. The truncated text closes its inner
    // entry but neither of the outer objects.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", R"({"format":1,"values":{"a":{"t":"int32","v":1})"},
        {"not JSON", "coins=5"},
        {"a top-level array", "[]"},
        {"another format", R"({"format":2,"values":{}})"},
        {"no format", R"({"values":{}})"},
        {"an unknown kind", R"({"format":1,"values":{"a":{"t":"int16","v":1}}})"},
        {"no value", R"({"format":1,"values":{"a":{"t":"int32"}}})"},
        {"an int32 out of range", R"({"format":1,"values":{"a":{"t":"int32","v":2147483648}}})"},
        {"a fraction as an integer", R"({"format":1,"values":{"a":{"t":"int64","v":1.5}}})"},
        {"a date out of range", R"({"format":1,"values":{"a":{"t":"date","v":-1}}})"},
        {"text as a double", R"({"format":1,"values":{"a":{"t":"double","v":"1.5"}}})"},
        {"a float beyond a float's range", R"({"format":1,"values":{"a":{"t":"float","v":1e300}}})"},
        {"a trailing comma", R"({"format":1,"values":{"a":{"t":"bool","v":true},}})"},
        {"a leading zero", R"({"format":1,"values":{"a":{"t":"int32","v":01}}})"},
        {"invalid UTF-8", "{\"format\":1,\"values\":{\"a\xff\":{\"t\":\"bool\",\"v\":true}}}"},
        {"a lone surrogate", R"({"format":1,"values":{"a":{"t":"string","v":"\ud800"}}})"},
        {"text after the document", R"({"format":1,"values":{}} {})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Clears the copy set aside in the previous round. With it still there, the new one would
        // be named .corrupt.1 and the check on .corrupt would read old text.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteText(PathOf(), text);
        log.clear();
        const KeyValueFile file = Open();
        EXPECT_TRUE(file.Keys().empty());
        EXPECT_EQ(Count(LogLevel::Error), 1u) << Lines();
        EXPECT_EQ(ReadText(PathOf(".corrupt")), text);
        EXPECT_FALSE(fs::exists(PathOf()));
    }
}

TEST_F(KeyValueFileTest, AHandWrittenFileInTheDocumentedFormatLoads) {
    // Members may come in any order, so "v" can precede "t" and "format" can come last, and an
    // unknown member is skipped. A whole number is accepted for a double. The repeated "level"
    // keeps one place among the keys, and its last value, 4, wins.
    WriteText(PathOf(), R"( {
        "note": "ignored",
        "values": {
            "coins": {"v": 12, "t": "double"},
            "speed": {"t": "float", "v": 4.00e+01},
            "never": {"t": "double", "v": "-Infinity"},
            "name": {"t": "string", "v": "caf\u00e9 \ud83d\ude00 \"q\" \/"},
            "end": {"t": "date", "v": 638400000000000000},
            "level": {"t": "int32", "v": -3},
            "level": {"t": "int32", "v": 4},
            "list": {"t": "json", "v": [1, {"b": 2, "a": null}]}
        },
        "format": 1
    } )");
    const KeyValueFile file = Open();
    EXPECT_TRUE(log.empty()) << Lines();
    EXPECT_EQ(file.Keys(),
              (std::vector<std::string>{"coins", "speed", "never", "name", "end", "level", "list"}));
    EXPECT_EQ(file.Load<double>("coins"), 12.0);
    EXPECT_EQ(file.Load<float>("speed"), 40.0f);
    EXPECT_EQ(file.Load<double>("never"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(file.Load<std::string>("name"), "caf\xC3\xA9 \xF0\x9F\x98\x80 \"q\" /");
    EXPECT_EQ(file.Load<DateTime>("end")->Ticks(), 638'400'000'000'000'000);
    EXPECT_EQ(file.Load<int>("level"), 4);
    EXPECT_EQ(ToText(*file.Load<Json>("list")), R"([1,{"b":2,"a":null}])");
}

TEST_F(KeyValueFileTest, AFailedSyncLogsAndKeepsMemory) {
    WriteText(folder / "blocker", "a file where the folder should be");
    // No folder can be made below a regular file, so Sync has to fail. One error in total also
    // means that opening the store there logged none.
    KeyValueFile file(folder / "blocker" / "save", "quillofarm");
    file.Save("coins", 5);
    EXPECT_FALSE(file.Sync());
    EXPECT_EQ(Count(LogLevel::Error), 1u) << Lines();
    EXPECT_NE(log.back().second.find("quillofarm"), std::string::npos) << Lines();
    EXPECT_EQ(file.Load<int>("coins"), 5);

    // A missing folder is made.
    KeyValueFile nested(folder / "a" / "b", "save");
    nested.Save("x", 1);
    EXPECT_TRUE(nested.Sync());
    EXPECT_EQ(KeyValueFile(folder / "a" / "b", "save").Load<int>("x"), 1);
    // The name has to be a single non-empty file name, and a bad one is refused on construction,
    // before any Sync.
    EXPECT_THROW(KeyValueFile(folder, "a/b"), std::invalid_argument);
    EXPECT_THROW(KeyValueFile(folder, ""), std::invalid_argument);
}

TEST_F(KeyValueFileTest, InvalidUtf8IsWrittenAsReplacementCharacters) {
    KeyValueFile file = Open();
    // The literal is split because a hex escape takes as many hex digits as follow, and "\xffb"
    // would be read as one escape. The byte 0xff never occurs in UTF-8, and the 0xc3 in the key
    // below starts a two-byte sequence that is cut off.
    file.Save("name", std::string("a\xff"
                                  "b"));
    file.Save(std::string("key\xc3"), 1);
    ASSERT_TRUE(file.Sync());
    const KeyValueFile reloaded = Open();
    EXPECT_TRUE(log.empty()) << Lines();
    EXPECT_EQ(reloaded.Load<std::string>("name"),
              "a\xEF\xBF\xBD"
              "b");
    // Keys are repaired like values, so after a reload the entry answers to the key ending in
    // U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(reloaded.Load<int>("key\xEF\xBF\xBD"), 1);
}

}  // namespace
}  // namespace Engine
