/*
 * Starts the game on saves that hold wrong kinds, wrong shapes or extreme numbers, and checks that
 * it still becomes ready and keeps running. RelaunchWith is the way in: it crashes the running
 * game, edits the file on storage through a KeyValueFile of its own and launches again, after
 * which the test calls RunUntilReady. Results are read from the running game, from its memory file
 * or from the file on storage. The last two tests turn to when the file is written, watching the
 * sync stages through a probe.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/time/DateTime.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"

namespace Core::Modules {
namespace {

using Engine::Json;
using Engine::KeyValueFile;
using Engine::StorageKind;

// A save written by hand or by an older build: one entry of another kind or shape than the game reads,
// or an index outside its table. The game must reach game ready and play, and the entry must stay in the
// file until the game saves a value of its own over it.
struct DamagedSaveTest : ::testing::Test {
    GameTests::GameSession game;

    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }

    // Looked up at each call, so that after a relaunch it gives the field of the running game and
    // not one kept from before.
    static Gameplay::Farm::Field& Field0() { return *Game::References()->fields.at(0).Get(); }

    // Writes the entry into the save on storage while no game runs, then starts the game on it.
    void RelaunchWith(const std::function<void(KeyValueFile&)>& damage) {
        // The old game has to go without syncing, or the values it holds in memory could be
        // written over the edits.
        game.Platform().CrashWithoutSync();
        {
            // The block ends this object's life before the game starts on the same file.
            KeyValueFile file(game.Folder().Path(), std::string(SaveModule::kFileName));
            damage(file);
            ASSERT_TRUE(file.Sync());
        }
        game.Launch();
    }

    // Opens the file anew, so the answer comes from storage and not from the running game's
    // memory.
    static std::optional<StorageKind> KindOnStorage(const GameTests::GameTestFolder& folder,
                                                    const std::string& key) {
        return KeyValueFile(folder.Path(), std::string(SaveModule::kFileName)).KindOf(key);
    }
};

TEST_F(DamagedSaveTest, EntriesOfAnotherKindOrShapeReadAsAbsentAndTheGamePlays) {
    struct Case {
        std::string key;
        std::function<void(KeyValueFile&, const std::string&)> damage;
        StorageKind stored;
        // Keys the start itself writes again (the session count, the play time).
        bool rewrittenAtStart = false;
    };
    // The C++ type of the saved argument picks the stored kind, so the values are typed with care:
    // a plain 12 is stored as Int32, but std::int64_t{40} as Int64.
    const Case cases[] = {
        {"current_coins", [](KeyValueFile& f, const std::string& k) { f.Save(k, std::string("lots")); },
         StorageKind::String},
        {"currency_diamonds", [](KeyValueFile& f, const std::string& k) { f.Save(k, true); },
         StorageKind::Bool},
        {"session", [](KeyValueFile& f, const std::string& k) { f.Save(k, std::string("two")); },
         StorageKind::String, true},
        {"time_elapsed", [](KeyValueFile& f, const std::string& k) { f.Save(k, std::int64_t{40}); },
         StorageKind::Int64, true},
        {"current_location", [](KeyValueFile& f, const std::string& k) { f.Save(k, 1.5); },
         StorageKind::Double, true},
        {"L_0prestige", [](KeyValueFile& f, const std::string& k) { f.Save(k, std::string("five")); },
         StorageKind::String},
        {"L_0field_0_level", [](KeyValueFile& f, const std::string& k) { f.Save(k, std::int64_t{3}); },
         StorageKind::Int64},
        {"L_0farm_level",
         [](KeyValueFile& f, const std::string& k) {
             f.Save(k, Json{{"level", 3}});
         },
         StorageKind::Json},
        {"ad_boost_time", [](KeyValueFile& f, const std::string& k) { f.Save(k, 12); }, StorageKind::Int32},
        {"L_0fields_managers",
         [](KeyValueFile& f, const std::string& k) {
             f.Save(k, Json{{"id", "x"}});
         },
         StorageKind::Json},
        {"L_0tractor_managers",
         [](KeyValueFile& f, const std::string& k) {
             f.Save(k, Json::array({1, 2}));
         },
         StorageKind::Json},
        {"boosters_list", [](KeyValueFile& f, const std::string& k) { f.Save(k, Json("x2 for 20")); },
         StorageKind::Json},
        {"global_boosters_states",
         [](KeyValueFile& f, const std::string& k) {
             // Json::array spells out a list holding the pair ["2", true]; the plain braces used
             // for the field managers above would turn the same pair into the object {"2": true}.
             f.Save(k, Json::array({Json::array({"2", true})}));
         },
         StorageKind::Json},
        {"max_field_level", [](KeyValueFile& f, const std::string& k) { f.Save(k, std::string("600")); },
         StorageKind::String},
        {"field_cycle_duration", [](KeyValueFile& f, const std::string& k) { f.Save(k, 8.0); },
         StorageKind::Double},
    };
    std::string previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RelaunchWith([&](KeyValueFile& file) {
            // Each case starts from a good save with field 0 unbought.
            file.DeleteKey(previous);
            file.DeleteKey("L_0field_0_isPurchased");
            file.DeleteKey("L_0field_0_unlock_time");
            c.damage(file, c.key);
        });
        previous = c.key;
        game.Platform().ClearLogLines();
        ASSERT_TRUE(game.RunUntilReady());
        if (!c.rewrittenAtStart) {
            // Checked in memory and then, after a sync, on storage, since the sync has to carry
            // the unread entry along. Both checks come before coins are added, as the game may
            // then save its own value over current_coins.
            EXPECT_EQ(SaveModule::SaveFile().MemoryFile().KindOf(c.key), c.stored);
            SaveModule::SyncMemoryFile();
            EXPECT_EQ(KindOnStorage(game.Folder(), c.key), c.stored);
        }
        // Field 0 is bought with a tap, as on a good save.
        Game::Get<CurrencyModule>()->Coins().Add(10.0, true);
        game.Platform().Tap(Field0().View()->purchaseButton->GetNode());
        game.Platform().Frames(2);
        EXPECT_TRUE(Field0().IsPurchased());
    }
}

TEST_F(DamagedSaveTest, TheWarningNamesTheKeyAndBothKindsOnce) {
    // Cleared before the relaunch, so that warnings given during the start are counted too.
    game.Platform().ClearLogLines();
    RelaunchWith([](KeyValueFile& file) { file.Save("current_coins", std::string("lots")); });
    ASSERT_TRUE(game.RunUntilReady());
    for (int i = 0; i < 3; ++i) {
        // 10.0 is what the balance reads when the entry counts as absent. Repeated reads must not
        // repeat the warning.
        EXPECT_EQ(Game::Get<CurrencyModule>()->Coins().Current(), 10.0);
    }
    int warnings = 0;
    for (const auto& line : game.Platform().LogLines()) {
        if (line.text.find("\"current_coins\"") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.text.find("holds a string value, read as double"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(DamagedSaveTest, SavedIndicesOutsideTheirTablesReadAsTheNearestValidOne) {
    // Taken from the loaded table, so a saved 99 is expected to read as the last location, however
    // many there are.
    const int locations = static_cast<int>(Game::Locations().size());
    const struct {
        const char* key;
        int saved;
        int location;
        int prestige;
    } cases[] = {
        {"current_location", -1, 0, 0},
        {"current_location", 99, locations - 1, 0},
        {"L_0prestige", 5, 0, 4},
        {"L_0prestige", -3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
        game.Platform().ClearLogLines();
        RelaunchWith([&](KeyValueFile& file) {
            // Both keys are cleared so that one case's index doesn't reach the next; the key that
            // isn't saved again then reads as 0.
            file.DeleteKey("current_location");
            file.DeleteKey("L_0prestige");
            file.Save(c.key, c.saved);
        });
        ASSERT_TRUE(game.RunUntilReady());
        EXPECT_EQ(SaveModule::CurrentLocationId(), c.location);
        EXPECT_EQ(SaveModule::CurrentLocationPrestige(), c.prestige);
        EXPECT_TRUE(game.Platform().HasLogLine(std::string("Save key \"") + c.key + "\" holds " +
                                               std::to_string(c.saved)));
        game.Platform().Advance(2.0);  // the farm runs: the economy reads its multiplier by these indices
    }
}

TEST_F(DamagedSaveTest, CountersAtTheirLimitsStayThere) {
    RelaunchWith([](KeyValueFile& file) {
        // Both are saved in the kind the game reads, since another kind would count as absent and
        // the limits would not be tested. One more second on 2147483647 would overflow a signed
        // 32-bit integer.
        file.Save("session", std::numeric_limits<std::int64_t>::max());
        file.Save("time_elapsed", std::numeric_limits<std::int32_t>::max());
    });
    ASSERT_TRUE(game.RunUntilReady());
    game.Platform().Advance(2.0);
    EXPECT_EQ(Game::Session(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Game::TimeElapsed(), std::numeric_limits<std::int32_t>::max());
}

// A crash loses at most half a minute: the autosave writes what changed, and nothing when nothing did.
TEST_F(DamagedSaveTest, TheAutosaveKeepsACoinChangeThroughACrash) {
    game.Platform().Advance(31.0);  // whatever the start changed is written once
    int syncs = 0;
    SaveModule::SaveFile().MemoryFile().SetSyncProbe(
        [&](KeyValueFile::SyncStage stage) { syncs += stage == KeyValueFile::SyncStage::Replaced ? 1 : 0; });
    // 61 seconds cover two autosave periods of half a minute, so a write made without a change
    // would show.
    game.Platform().Advance(61.0);
    EXPECT_EQ(syncs, 0);

    Game::Get<CurrencyModule>()->Coins().SetCurrent(1234.0);
    game.Platform().Advance(31.0);
    EXPECT_EQ(syncs, 1);
    // The crash drops what was in memory, so the value read next can only come from the autosave.
    game.Platform().CrashWithoutSync();
    EXPECT_EQ(
        KeyValueFile(game.Folder().Path(), std::string(SaveModule::kFileName)).Load<double>("current_coins"),
        1234.0);
}

TEST_F(DamagedSaveTest, BuyingAFieldSyncsOnceWithBothItsKeys) {
    std::vector<std::pair<bool, bool>> written;
    // Notes one pair for each sync that reaches this stage, telling which of the two keys the
    // memory file held then. Syncing after each key would leave two pairs, one of them with a
    // false in it, and the comparison below would fail.
    SaveModule::SaveFile().MemoryFile().SetSyncProbe([&](KeyValueFile::SyncStage stage) {
        if (stage == KeyValueFile::SyncStage::TempFlushed) {
            const auto& file = SaveModule::SaveFile().MemoryFile();
            written.emplace_back(file.HasKey("L_0field_0_unlock_time"),
                                 file.HasKey("L_0field_0_isPurchased"));
        }
    });
    Game::Get<CurrencyModule>()->Coins().Add(10.0, true);
    Field0().PurchaseForCoins();
    ASSERT_TRUE(Field0().IsPurchased());
    EXPECT_EQ(written, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

}  // namespace
}  // namespace Core::Modules
